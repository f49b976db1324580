/*
 * Runs the firewall registration against a fake that holds rules, counts how often they are listed
 * and can fail at a chosen point. Most tests call registerFirewallRules directly: it looks at the
 * existing rules, adds the missing ones for one program, and on failure returns false with the
 * error in the report. The last test goes through FirewallRegistration, which first considers
 * whether the host runs on Wine.
 */
#include "context/firewall_registration.h"

#include <sstream>

#include <gtest/gtest.h>

#include "common/log/memory_log.h"
#include "platform/fake/fake_firewall.h"
#include "platform/fake/fake_host_system.h"

namespace kandrel {
namespace {

const std::filesystem::path kProgram = "/opt/kandrel/kandrel";

TEST(FirewallRulesTest, EveryPortInOrderOnceForEveryShowing) {
  platform::FakeFirewall firewall;
  std::ostringstream report;
  EXPECT_TRUE(registerFirewallRules(firewall, kProgram, report));
  EXPECT_TRUE(registerFirewallRules(firewall, kProgram, report));

  // The second call finds all four rules and adds none; adding blindly would give eight. The
  // assertion also guards the indexing below.
  ASSERT_EQ(firewall.rules().size(), 4u);
  const std::uint16_t ports[] = {4042, 4040, 4041, 4043};
  for (std::size_t index = 0; index < 4; ++index) {
    EXPECT_EQ(firewall.rules()[index].name, "Kandrel Plugin");
    EXPECT_EQ(firewall.rules()[index].application, kProgram);
    EXPECT_EQ(firewall.rules()[index].port, ports[index]);
  }
  EXPECT_EQ(report.str(), "");
  EXPECT_EQ(firewall.listings(), 2) << "one look at the rule list per registration";
}

// A rule belongs to a program by its path: the four held for the old place do not count, so four
// new ones follow at indexes 4 to 7 and the old ones stay.
TEST(FirewallRulesTest, ARuleForAnotherFolderIsNotThisProgramsRule) {
  platform::FakeFirewall firewall;
  const std::filesystem::path oldPlace = "/opt/old/kandrel";
  for (const auto& rule : programFirewallRules(oldPlace)) firewall.holdRule(rule);
  std::ostringstream report;
  EXPECT_TRUE(registerFirewallRules(firewall, kProgram, report));

  ASSERT_EQ(firewall.rules().size(), 8u);
  for (std::size_t index = 4; index < 8; ++index) {
    EXPECT_EQ(firewall.rules()[index].application, kProgram);
  }
  EXPECT_EQ(firewall.listings(), 1);
}

// Of the three rules held, 4040 matches plainly and 4041 matches although its path contains "/./".
// The one for 4042 has another name and does not count. So 4042 and 4043 are added, in the usual
// order, which makes five.
TEST(FirewallRulesTest, OnlyTheMissingRulesAreAdded) {
  platform::FakeFirewall firewall;
  firewall.holdRule({"Kandrel Plugin", kProgram, 4040});
  firewall.holdRule({"Other Plugin", kProgram, 4042});
  firewall.holdRule({"Kandrel Plugin", "/opt/kandrel/./kandrel", 4041});
  std::ostringstream report;
  EXPECT_TRUE(registerFirewallRules(firewall, kProgram, report));
  ASSERT_EQ(firewall.rules().size(), 5u);
  EXPECT_EQ(firewall.rules()[3].port, 4042);
  EXPECT_EQ(firewall.rules()[3].name, "Kandrel Plugin");
  EXPECT_EQ(firewall.rules()[4].port, 4043);
}

TEST(FirewallRulesTest, AListThatCannotBeReadIsReportedAndAddsNothing) {
  platform::FakeFirewall firewall;
  // Failing at 0 hits the look at the list itself, before a rule is tried.
  firewall.failAtRule(0);
  std::ostringstream report;
  EXPECT_FALSE(registerFirewallRules(firewall, kProgram, report));
  EXPECT_TRUE(firewall.rules().empty());
  EXPECT_EQ(firewall.calls(), 0);
  EXPECT_EQ(report.str(), "EOleException access denied 80070005\n");
}

// Failing at 1 lets the first rule in and stops at the second. The rule already added stays;
// nothing is rolled back.
TEST(FirewallRulesTest, FailureIsReportedAndStopsTheRest) {
  platform::FakeFirewall firewall;
  firewall.failAtRule(1);
  std::ostringstream report;
  EXPECT_FALSE(registerFirewallRules(firewall, kProgram, report));
  ASSERT_EQ(firewall.rules().size(), 1u);
  EXPECT_EQ(report.str(), "EOleException access denied 80070005\n");
}

// Every showing of the bar on Windows registers what is missing; on Wine nothing is looked up or
// added, however often the bar shows, nothing fails, and the log says so once.
TEST(FirewallRegistrationTest, OnWineTheHostSystemsFirewallApplies) {
  const struct {
    std::optional<std::string> wineVersion;
    std::size_t rules;
    int listings;
    std::size_t logLines;
  } cases[] = {{std::nullopt, 4, 2, 0}, {"9.0", 0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wineVersion.value_or("Windows"));
    platform::FakeFirewall firewall;
    // On Wine even a look at the list would fail, so a true result and an empty report show that
    // the firewall was left alone.
    firewall.failAtRule(c.wineVersion ? std::optional<std::size_t>(0) : std::nullopt);
    const platform::FakeHostSystem host(c.wineVersion);
    MemoryLog log;
    // One object takes both calls, which is what lets the test see a single log line on Wine but
    // two listings on Windows.
    FirewallRegistration registration(firewall, host, log);
    std::ostringstream report;
    EXPECT_TRUE(registration.registerRules(kProgram, report));
    EXPECT_TRUE(registration.registerRules(kProgram, report));

    EXPECT_EQ(firewall.rules().size(), c.rules);
    EXPECT_EQ(firewall.listings(), c.listings);
    EXPECT_EQ(report.str(), "");
    ASSERT_EQ(log.events().size(), c.logLines);
    if (c.logLines > 0) {
      EXPECT_EQ(log.events()[0],
                "running on Wine 9.0: the host system's firewall applies, no firewall rules are "
                "registered");
    }
  }
}

}  // namespace
}  // namespace kandrel
