#include "store/live_value_store.h"

#include <algorithm>

#include "common/code_page.h"

namespace kandrel {
namespace {

constexpr std::int32_t kTerminusThrottleReset = -100;

char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return asciiUpper(x) == asciiUpper(y); });
}

}  // namespace

bool LiveValueStore::passesThrottle(Cell& cell, std::int32_t resetValue) const {
  if (cell.throttleCounter != throttleDivisor_) {
    ++cell.throttleCounter;
    return false;
  }
  cell.throttleCounter = resetValue;
  return true;
}

std::string LiveValueStore::readText(int index) const {
  const Cell& cell = cells_[static_cast<std::size_t>(index)];
  std::scoped_lock guard(cell.lock);
  return cell.text;
}

bool LiveValueStore::readFlag(int index) const {
  const Cell& cell = cells_[static_cast<std::size_t>(index)];
  std::scoped_lock guard(cell.lock);
  return cell.flag;
}

double LiveValueStore::readReal(int index) const {
  const Cell& cell = cells_[static_cast<std::size_t>(index)];
  std::scoped_lock guard(cell.lock);
  return cell.real;
}

void LiveValueStore::throttledSetText(int index, std::string_view value) {
  Cell& cell = cells_[static_cast<std::size_t>(index)];
  std::scoped_lock guard(cell.lock);
  if (passesThrottle(cell, 0)) cell.text.assign(value);
}

void LiveValueStore::throttledSetFlag(int index, bool value) {
  Cell& cell = cells_[static_cast<std::size_t>(index)];
  std::scoped_lock guard(cell.lock);
  if (passesThrottle(cell, 0)) cell.flag = value;
}

void LiveValueStore::throttledSetReal(int index, double value) {
  Cell& cell = cells_[static_cast<std::size_t>(index)];
  std::scoped_lock guard(cell.lock);
  if (passesThrottle(cell, 0)) cell.real = value;
}

void LiveValueStore::set(FlagId flag, bool value) { throttledSetFlag(flag.index(), value); }

void LiveValueStore::setNextStop(std::string_view ansiText) {
  // Converted before taking the lock: the lock guards one copy, nothing more.
  std::string utf8 = ansiToUtf8(ansiText);
  Cell& cell = cells_[static_cast<std::size_t>(slot::nextStop.index)];
  std::scoped_lock guard(cell.lock);
  if (passesThrottle(cell, 0)) cell.text = std::move(utf8);
}

void LiveValueStore::setTerminus(std::string_view ansiText) {
  // The terminus changes rarely: one call in 101 is looked at, and a text that differs from the
  // stored one only in the case of ASCII letters is not stored again. The comparison is against
  // the stored UTF-8, so a name with non-ASCII characters is stored anew on each counted call.
  Cell& cell = cells_[static_cast<std::size_t>(slot::terminus.index)];
  std::scoped_lock guard(cell.lock);
  if (!passesThrottle(cell, kTerminusThrottleReset)) return;
  if (equalIgnoringAsciiCase(cell.text, ansiText)) return;
  cell.text = ansiToUtf8(ansiText);
}

void LiveValueStore::notePluginLine(std::chrono::steady_clock::time_point arrival) {
  lastPluginLineTicks_.store(arrival.time_since_epoch().count(), std::memory_order_relaxed);
}

std::optional<std::chrono::steady_clock::time_point> LiveValueStore::lastPluginLine() const {
  const auto ticks = lastPluginLineTicks_.load(std::memory_order_relaxed);
  if (ticks == kNoLineYet) return std::nullopt;
  return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ticks));
}

}  // namespace kandrel
