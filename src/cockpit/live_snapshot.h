#pragma once

#include <chrono>
#include <map>
#include <string>

#include "store/live_value_store.h"

namespace kandrel {

// The live values a cockpit page shows, by the names the page uses, all as UTF-8 texts (the
// plugin's values converted from the ANSI code page). Besides the store's values: "stale" ("true"
// once the plugin has been silent for kPluginSilenceLimit, or before its first line) and
// "lastLine" (milliseconds since 1970 of the plugin's last line, empty before the first).
using LiveSnapshot = std::map<std::string, std::string, std::less<>>;

struct SnapshotClocks {
  std::chrono::steady_clock::time_point steadyNow;
  std::chrono::system_clock::time_point systemNow;
};

LiveSnapshot takeSnapshot(const LiveValueStore& store, SnapshotClocks now);

// The entries of `now` that are new or differ from `before`.
LiveSnapshot changedValues(const LiveSnapshot& before, const LiveSnapshot& now);

}  // namespace kandrel
