// The Windows backends of the file version, firewall and host system services on a real Win32
// implementation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>

#include "platform/executable_path.h"
#include "platform/file_version.h"
#include "platform/firewall.h"
#include "platform/host_system.h"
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

// Wine's firewall objects do not implement everything; whatever is refused must come back as one
// line naming the automation error, and a second round must behave the same (nothing stuck). What
// was added is listed afterwards with its name, path and port.
TEST(Win32FirewallTest, RegistrationSucceedsOrDescribesTheAutomationError) {
  const auto firewall = platform::makeSystemFirewall();
  const std::array<platform::FirewallRule, 3> rules = {{
      {"Kandrel Plugin", platform::executablePath(), 4042},
      {"Kandrel Plugin", platform::executablePath(), 4040},
      {"Kandrel Plugin", platform::executablePath(), 4041},
  }};
  const std::regex automationError("EOleException .+ [0-9A-F]{8}");
  const platform::FirewallRuleListing before = firewall->rulesNamed("Kandrel Plugin");
  EXPECT_EQ(firewall->rulesNamed("Kandrel Plugin").failure, before.failure);
  if (before.failure) {
    EXPECT_TRUE(std::regex_match(*before.failure, automationError)) << *before.failure;
    return;
  }
  const std::optional<std::string> first = firewall->addRules(rules);
  if (first) {
    EXPECT_TRUE(std::regex_match(*first, automationError)) << *first;
    EXPECT_EQ(firewall->addRules(rules), first);
    return;
  }
  const platform::FirewallRuleListing after = firewall->rulesNamed("Kandrel Plugin");
  ASSERT_FALSE(after.failure) << *after.failure;
  ASSERT_GE(after.rules.size(), before.rules.size() + 3);
  for (const std::uint16_t port : {std::uint16_t{4042}, std::uint16_t{4040}, std::uint16_t{4041}}) {
    EXPECT_TRUE(std::ranges::any_of(after.rules, [port](const platform::FirewallRule& rule) {
      return rule.port == port && rule.application == platform::executablePath();
    })) << port;
  }
}

// These tests run on Wine, which must be known as such: Kandrel then leaves the firewall to the
// host system.
TEST(Win32HostSystemTest, KnowsItRunsOnWine) {
  const std::optional<std::string> version = platform::makeSystemHost()->wineVersion();
  ASSERT_TRUE(version.has_value());
  EXPECT_TRUE(std::regex_search(*version, std::regex("^[0-9]+\\.[0-9]+"))) << *version;
}

}  // namespace
}  // namespace kandrel
