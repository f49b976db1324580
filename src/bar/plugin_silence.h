#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace kandrel {

class LiveValueStore;

// When the plugin's values went stale: its last line came longer than kPluginSilenceLimit before
// `now`. Nothing before its first line (there are no values yet to go stale) and while it sends.
std::optional<std::chrono::steady_clock::time_point> pluginSilentSince(
    const LiveValueStore& store, std::chrono::steady_clock::time_point now);

// The local wall clock time ("14:38:05") of a moment of the steady clock. User-interface thread
// only.
std::string localClockText(std::chrono::steady_clock::time_point moment);

}  // namespace kandrel
