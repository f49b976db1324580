/*
 * Checks registerFirewallRules against a fake firewall that records the rules it is given, with a
 * stream collecting the error text.
 */
#include "overlay/firewall_rules.h"

#include <sstream>

#include <gtest/gtest.h>

#include "platform/fake/fake_firewall.h"

namespace kandrel {
namespace {

const std::filesystem::path kProgram = "/opt/kandrel/kandrel";

TEST(FirewallRulesTest, ThreePortsInOrderOnceForEveryShowing) {
  platform::FakeFirewall firewall;
  std::ostringstream report;
  EXPECT_TRUE(registerFirewallRules(firewall, kProgram, report));
  EXPECT_TRUE(registerFirewallRules(firewall, kProgram, report));

  // After both calls there is one rule per port, not a second set, and their order counts too.
  ASSERT_EQ(firewall.rules().size(), 4u);
  const std::uint16_t ports[] = {4042, 4040, 4041, 4043};
  for (std::size_t index = 0; index < 4; ++index) {
    EXPECT_EQ(firewall.rules()[index].name, "Kandrel Plugin");
    EXPECT_EQ(firewall.rules()[index].application, kProgram);
    EXPECT_EQ(firewall.rules()[index].port, ports[index]);
  }
  EXPECT_EQ(report.str(), "");
}

TEST(FirewallRulesTest, FailureIsReportedAndStopsTheRest) {
  platform::FakeFirewall firewall;
  firewall.failAtRule(1);
  std::ostringstream report;
  EXPECT_FALSE(registerFirewallRules(firewall, kProgram, report));
  // Rules count from zero: rule 0 went in, rule 1 failed, and the remaining ports were not tried.
  ASSERT_EQ(firewall.rules().size(), 1u);
  EXPECT_EQ(report.str(), "EOleException access denied 80070005\n");
}

}  // namespace
}  // namespace kandrel
