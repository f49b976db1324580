#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/simulator_process.h"

// How a process is known for the simulator on Linux: it runs under Wine or Proton as Omsi.exe.
// Shared by the simulator process service and the hotkey's focus rule.
namespace kandrel::platform {

// "Omsi.exe" in any case.
bool isSimulatorName(std::string_view name);

// The last part of a path written with "/" or "\" (Wine command lines use Windows paths).
std::string_view fileNameOf(std::string_view path);

std::filesystem::path procPath(SimulatorProcessId processId);

// At most one page of the file, empty when it cannot be read.
std::string readSmallFile(const std::filesystem::path& file);

// Whether /proc/PID/comm or the first word of /proc/PID/cmdline names Omsi.exe.
bool runsAsSimulator(SimulatorProcessId processId);

}  // namespace kandrel::platform
