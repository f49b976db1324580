#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/file_version.h"

namespace kandrel {

// The tool feed's name for the simulator build, made from the file version by characters, not
// numbers: drop the last two characters, then put a "0" before the last two that remain.
// "2.2.32.0" gives "OMSI 2.2.032", "2.3.4.0" gives "OMSI 2.30.4".
std::string simulatorVersionTextFrom(std::string_view fileVersionText);

// The version text of "OMSI.exe" in the program folder, read on first use and kept for the run.
class SimulatorVersion {
 public:
  SimulatorVersion(const platform::FileVersion& fileVersion, std::filesystem::path programDir);

  // Safe to call from any thread; the file is read once.
  const std::string& text();

 private:
  const platform::FileVersion& fileVersion_;
  const std::filesystem::path programDir_;
  std::once_flag built_;
  std::string simulatorVersionText_;
};

}  // namespace kandrel
