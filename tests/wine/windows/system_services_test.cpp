// The Windows backends of the file version and firewall services on a real Win32 implementation.
#include <gtest/gtest.h>

#include <array>
#include <regex>

#include "platform/executable_path.h"
#include "platform/file_version.h"
#include "platform/firewall.h"
#include "wine/windows/stand_in_process.h"

namespace kandrel {
namespace {

TEST(Win32FileVersionTest, VersionRecordOrItsAbsence) {
  const platform::SystemFileVersion version;
  EXPECT_EQ(version.versionText(testing::StandInProcess::programPath()), "2.3.4.0");
  EXPECT_EQ(version.versionText(platform::executablePath()), platform::kNoVersionText)
      << "this test program carries no version record";
  EXPECT_EQ(version.versionText(platform::executablePath().parent_path() / "missing.exe"),
            platform::kNoVersionText);
}

// Wine's firewall objects do not implement everything; whatever is refused must come back as one line
// naming the automation error, and a second registration must behave the same (nothing stuck).
TEST(Win32FirewallTest, RegistrationSucceedsOrDescribesTheAutomationError) {
  const auto firewall = platform::makeSystemFirewall();
  const std::array<platform::FirewallRule, 3> rules = {{
      {"Kandrel Plugin", platform::executablePath(), 4042},
      {"Kandrel Plugin", platform::executablePath(), 4040},
      {"Kandrel Plugin", platform::executablePath(), 4041},
  }};
  const std::optional<std::string> first = firewall->addRules(rules);
  const std::optional<std::string> second = firewall->addRules(rules);
  EXPECT_EQ(first, second);
  if (first) {
    EXPECT_TRUE(std::regex_match(*first, std::regex("EOleException .+ [0-9A-F]{8}"))) << *first;
  }
}

}  // namespace
}  // namespace kandrel
