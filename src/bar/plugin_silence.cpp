/*
 * Measures silence on the steady clock, which changes of the system time do not disturb, and
 * converts to wall clock time only for display.
 */
#include "bar/plugin_silence.h"

#include <ctime>

#include "store/live_value_store.h"

namespace kandrel {

std::optional<std::chrono::steady_clock::time_point> pluginSilentSince(
    const LiveValueStore& store, std::chrono::steady_clock::time_point now) {
  const auto lastLine = store.lastPluginLine();
  // A gap of exactly the limit does not yet count as silence.
  if (!lastLine || now - *lastLine <= kPluginSilenceLimit) return std::nullopt;
  return lastLine;
}

std::string localClockText(std::chrono::steady_clock::time_point moment) {
  // The steady clock knows no time of day, so the moment's age is taken from the system clock: 65
  // seconds before 14:39:10 gives 14:38:05.
  const auto sinceThen = std::chrono::steady_clock::now() - moment;
  const std::time_t then = std::chrono::system_clock::to_time_t(
      std::chrono::system_clock::now() -
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceThen));
  // std::localtime shares one buffer: only the user-interface thread formats local times.
  const std::tm* local = std::localtime(&then);
  if (local == nullptr) return {};
  char text[16];
  const std::size_t length = std::strftime(text, sizeof text, "%H:%M:%S", local);
  return {text, length};
}

}  // namespace kandrel
