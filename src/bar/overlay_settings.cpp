/*
 * Keeps the overlay's current values and tells listeners when one changes. The named setters,
 * set() by enum and load() all end in setNumber() or setFlag(), which compare, store and then call
 * tell(). A Subscription points back at the settings and removes its listener by id when it is
 * destroyed, so the settings must outlive every Subscription that still listens. Changes stay in
 * memory until save() is called.
 */
#include "bar/overlay_settings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace kandrel {

// The source is left with a null pointer, so its destructor forgets nothing and the listener stays
// registered under the new owner.
OverlaySettings::Subscription::Subscription(Subscription&& other) noexcept
    : settings_(std::exchange(other.settings_, nullptr)), id_(other.id_) {}

OverlaySettings::Subscription& OverlaySettings::Subscription::operator=(
    Subscription&& other) noexcept {
  if (this != &other) {
    // The listener held so far is removed first; once id_ is overwritten nothing could remove it
    // any more.
    if (settings_) settings_->forget(id_);
    settings_ = std::exchange(other.settings_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

OverlaySettings::Subscription::~Subscription() {
  if (settings_) settings_->forget(id_);
}

OverlaySettings::OverlaySettings(std::filesystem::path programDir, EventLog& log)
    : programDir_(std::move(programDir)), log_(log) {}

OverlaySettings::Subscription OverlaySettings::listen(Listener listener) {
  // Ids count up and are not handed out again after forget(), so an id noted by tell() cannot come
  // to mean a later listener.
  const int id = nextId_++;
  listeners_.emplace_back(id, std::move(listener));
  return {*this, id};
}

void OverlaySettings::forget(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void OverlaySettings::tell(OverlaySetting which) {
  // A listener may come or go while the others hear: each is looked up anew.
  std::vector<int> ids;
  for (const auto& [id, listener] : listeners_) ids.push_back(id);
  for (const int id : ids) {
    const auto entry = std::ranges::find(listeners_, id, &std::pair<int, Listener>::first);
    // An id whose listener has gone since the ids were copied is not found and is skipped.
    if (entry != listeners_.end()) entry->second(which);
  }
}

// The member pointer picks the field, so one body serves all four numbers. The comparison comes
// after the clamp: with a range of -1520 to 0 and a stored 0, a wanted 50 becomes 0 and nobody is
// told.
void OverlaySettings::setNumber(std::int32_t exchange::SettingsValues::*value,
                                const exchange::IntRange& range, std::int32_t wanted,
                                OverlaySetting which) {
  const std::int32_t pulledIn = range.clamp(wanted);
  if (values_.*value == pulledIn) return;
  // Stored before telling, so a listener that reads values() sees the new value.
  values_.*value = pulledIn;
  tell(which);
}

void OverlaySettings::setFlag(bool exchange::SettingsValues::*value, bool wanted,
                              OverlaySetting which) {
  if (values_.*value == wanted) return;
  values_.*value = wanted;
  tell(which);
}

void OverlaySettings::setPositionRanges(exchange::IntRange horizontalOffset,
                                        exchange::IntRange top) {
  // Both ranges are replaced before either value is applied again, so a listener called from here
  // sees the new pair. Setting a value to itself clamps it anew: an offset of -1800 under a new
  // range of -1520 to 0 becomes -1520 and is told, while one still in range stays silent.
  ranges_.horizontalOffset = horizontalOffset;
  ranges_.top = top;
  setHorizontalOffset(values_.horizontalOffset);
  setTop(values_.top);
}

std::int32_t OverlaySettings::value(OverlaySetting setting) const {
  switch (setting) {
    case OverlaySetting::transparency:
      return values_.transparency;
    case OverlaySetting::updateRate:
      return values_.updateRate;
    case OverlaySetting::horizontalOffset:
      return values_.horizontalOffset;
    case OverlaySetting::top:
      return values_.top;
    case OverlaySetting::smallSymbol:
      return values_.smallSymbol ? 1 : 0;
    case OverlaySetting::showDelay:
      return values_.showDelay ? 1 : 0;
    case OverlaySetting::showSpeed:
      return values_.showSpeed ? 1 : 0;
  }
  // Reached only by a value that is none of the enumerators.
  return 0;
}

void OverlaySettings::set(OverlaySetting setting, std::int32_t value) {
  switch (setting) {
    case OverlaySetting::transparency:
      return setTransparency(value);
    case OverlaySetting::updateRate:
      return setUpdateRate(value);
    case OverlaySetting::horizontalOffset:
      return setHorizontalOffset(value);
    case OverlaySetting::top:
      return setTop(value);
    case OverlaySetting::smallSymbol:
      // Any nonzero number means yes: 7 is stored as true and value() gives back 1.
      return setSmallSymbol(value != 0);
    case OverlaySetting::showDelay:
      return setShowDelay(value != 0);
    case OverlaySetting::showSpeed:
      return setShowSpeed(value != 0);
  }
}

void OverlaySettings::setTransparency(std::int32_t alpha) {
  setNumber(&exchange::SettingsValues::transparency, ranges_.transparency, alpha,
            OverlaySetting::transparency);
}

void OverlaySettings::setUpdateRate(std::int32_t rate) {
  setNumber(&exchange::SettingsValues::updateRate, ranges_.updateRate, rate,
            OverlaySetting::updateRate);
}

void OverlaySettings::setHorizontalOffset(std::int32_t offset) {
  setNumber(&exchange::SettingsValues::horizontalOffset, ranges_.horizontalOffset, offset,
            OverlaySetting::horizontalOffset);
}

void OverlaySettings::setTop(std::int32_t top) {
  setNumber(&exchange::SettingsValues::top, ranges_.top, top, OverlaySetting::top);
}

void OverlaySettings::setSmallSymbol(bool small) {
  setFlag(&exchange::SettingsValues::smallSymbol, small, OverlaySetting::smallSymbol);
}

void OverlaySettings::setShowDelay(bool show) {
  setFlag(&exchange::SettingsValues::showDelay, show, OverlaySetting::showDelay);
}

void OverlaySettings::setShowSpeed(bool show) {
  setFlag(&exchange::SettingsValues::showSpeed, show, OverlaySetting::showSpeed);
}

void OverlaySettings::load() {
  using Outcome = exchange::LoadedSettings::Outcome;
  // Positions are clamped to the ranges in force at this moment, so setPositionRanges() has to
  // come first if they are to be fitted to the actual screen.
  const auto loaded = exchange::readSettingsFile(programDir_, ranges_);
  if (loaded.outcome == Outcome::missing || loaded.outcome == Outcome::ignored) return;

  using Setter = void (OverlaySettings::*)(std::int32_t);
  // The order is that of the file, and the first empty entry ends the loop: with the offset
  // unread, transparency and update rate are applied and top is not tried.
  const std::pair<std::optional<std::int32_t>, Setter> positions[] = {
      {loaded.transparency, &OverlaySettings::setTransparency},
      {loaded.updateRate, &OverlaySettings::setUpdateRate},
      {loaded.horizontalOffset, &OverlaySettings::setHorizontalOffset},
      {loaded.top, &OverlaySettings::setTop}};
  bool allPositionsRead = true;
  for (const auto& [position, set] : positions) {
    if (!position) {
      allPositionsRead = false;
      break;
    }
    (this->*set)(*position);
  }
  if (allPositionsRead) {
    // A value that did change is heard twice, once from its setter and once here, so listeners
    // must bear a repeat.
    tell(OverlaySetting::transparency);
    tell(OverlaySetting::horizontalOffset);
    tell(OverlaySetting::top);
  }
  if (loaded.smallSymbol) setSmallSymbol(*loaded.smallSymbol);
  if (loaded.showDelay) setShowDelay(*loaded.showDelay);
  if (loaded.showSpeed) setShowSpeed(*loaded.showSpeed);

  if (loaded.outcome == Outcome::damaged) {
    log_.note("kdlsettings.cfg is damaged at line " + std::to_string(loaded.damagedLineIndex + 1) +
              ": deleted, the settings before that line are kept");
    // With an error code passed in, a failed delete does not throw out of load().
    std::error_code ignored;
    std::filesystem::remove(exchange::exchangePath(programDir_, exchange::kSettingsFile), ignored);
  }
}

void OverlaySettings::save() const { exchange::writeSettingsFile(programDir_, values_); }

}  // namespace kandrel
