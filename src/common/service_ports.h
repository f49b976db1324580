#pragma once

#include <cstdint>

// The ports Kandrel serves. They are fixed: the simulator's plugin, local tools, remote devices,
// the drivers' browsers and the firewall rules all know them. The installer's firewall rules and
// scripts/run.sh take them from here through cmake/KandrelServicePorts.cmake, which reads one
// constant a line in this form.
namespace kandrel {

inline constexpr std::uint16_t kPluginFeedPort = 4040;     // 127.0.0.1
inline constexpr std::uint16_t kToolFeedPort = 4041;       // 127.0.0.1
inline constexpr std::uint16_t kRemoteDisplayPort = 4042;  // every IPv4 interface
inline constexpr std::uint16_t kCockpitPort = 4043;        // every IPv4 interface

}  // namespace kandrel
