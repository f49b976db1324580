/*
 * Builds the simulator's name by cutting and joining characters of a file version text.
 * SimulatorVersion does this on the first text() call and returns the stored string from then on.
 */
#include "server/simulator_version.h"

#include <algorithm>

namespace kandrel {
namespace {

// The min keeps the unsigned subtraction from wrapping on a short text: "1.2" ends as "OMSI 01".
std::string_view dropLast(std::string_view text, std::size_t count) {
  return text.substr(0, text.size() - std::min(count, text.size()));
}

std::string_view lastOf(std::string_view text, std::size_t count) {
  return text.substr(text.size() - std::min(count, text.size()));
}

}  // namespace

std::string simulatorVersionTextFrom(std::string_view fileVersionText) {
  const std::string_view version = dropLast(fileVersionText, 2);
  std::string text = "OMSI ";
  text.append(dropLast(version, 2));
  text.push_back('0');
  text.append(lastOf(version, 2));
  return text;
}

SimulatorVersion::SimulatorVersion(const platform::FileVersion& fileVersion,
                                   std::filesystem::path programDir)
    : fileVersion_(fileVersion), programDir_(std::move(programDir)) {}

const std::string& SimulatorVersion::text() {
  // If reading the version throws, the flag stays unset and the next call tries again.
  std::call_once(built_, [this] {
    simulatorVersionText_ =
        simulatorVersionTextFrom(fileVersion_.versionText(programDir_ / "OMSI.exe"));
  });
  return simulatorVersionText_;
}

}  // namespace kandrel
