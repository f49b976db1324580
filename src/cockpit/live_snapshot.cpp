/*
 * Turns the store's values into named texts and finds what differs between two such sets. Both
 * clock readings come from the caller: the steady one measures how long the plugin has been
 * silent, and the system one turns that age into a calendar time.
 */
#include "cockpit/live_snapshot.h"

#include <optional>

#include "common/code_page.h"
#include "common/number_text.h"

namespace kandrel {
namespace {

std::string_view trueOrFalse(bool value) { return value ? "true" : "false"; }

// The plugin's clock of the last line, whole seconds, so the text stays the same between pushes.
std::string lastLineText(std::chrono::steady_clock::time_point lastLine, SnapshotClocks now) {
  using namespace std::chrono;
  const auto wallTime =
      now.systemNow - duration_cast<system_clock::duration>(now.steadyNow - lastLine);
  return std::to_string(duration_cast<seconds>(wallTime.time_since_epoch()).count() * 1000);
}

}  // namespace

LiveSnapshot takeSnapshot(const LiveValueStore& store, SnapshotClocks now) {
  // An empty result compares unequal to 1 below, so the lamp then reads "false".
  const std::optional<std::int32_t> stopRequest = parseWholeNumber(store.get(slot::stopRequest));
  const auto lastLine = store.lastPluginLine();
  const bool stale = !lastLine || now.steadyNow - *lastLine >= kPluginSilenceLimit;
  return {
      {"speed", ansiToUtf8(store.get(slot::speed))},
      {"clock", ansiToUtf8(store.get(slot::clockText))},
      {"delay", ansiToUtf8(store.get(slot::delay))},
      {"passengers", ansiToUtf8(store.get(slot::passengers))},
      {"temperatureInside", ansiToUtf8(store.get(slot::temperatureInside))},
      {"temperatureOutside", ansiToUtf8(store.get(slot::temperatureOutside))},
      {"nextStop", store.get(slot::nextStop)},
      {"terminus", store.get(slot::terminus)},
      {"stopRequest", std::string(trueOrFalse(stopRequest == 1))},
      {"ibis", ansiToUtf8(store.get(slot::ibisDisplay))},
      {"stale", std::string(trueOrFalse(stale))},
      {"lastLine", lastLine ? lastLineText(*lastLine, now) : std::string()},
  };
}

// A name found only in `before` is not reported; takeSnapshot writes the same names every time.
LiveSnapshot changedValues(const LiveSnapshot& before, const LiveSnapshot& now) {
  LiveSnapshot changed;
  for (const auto& [name, value] : now) {
    const auto old = before.find(name);
    if (old == before.end() || old->second != value) changed.emplace(name, value);
  }
  return changed;
}

}  // namespace kandrel
