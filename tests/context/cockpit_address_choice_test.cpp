#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/exchange/kandrel_settings.h"
#include "common/file_bytes.h"
#include "context/engine_fixture.h"

namespace kandrel::testing {
namespace {

// The PC of tests/two_networks.sh: the route to the internet runs through the VPN client's
// adapter, which the phone in the home network cannot reach.
TEST(CockpitAddressChoice, BothNetworksAreOfferedAndTheChoiceOutlivesARestart) {
  if (!std::getenv("KANDREL_TEST_TWO_NETWORKS")) {
    GTEST_SKIP() << "runs as context.two_networks, in a namespace of its own";
  }
  EngineFixture first;
  first.interfaces = platform::makeSystemNetworkInterfaces();
  EngineContext& engine = first.start();
  const HostAddress vpn{"10.8.0.2", "vpn0"};
  const HostAddress home{"192.168.1.20", "home0"};
  EXPECT_EQ(engine.cockpitAddresses.offered(), (std::vector<HostAddress>{vpn, home}));
  EXPECT_EQ(engine.cockpitAddresses.announced(), vpn);
  EXPECT_TRUE(first.log.has("addresses of this computer: 10.8.0.2 (vpn0), 192.168.1.20 (home0)"));
  engine.cockpitAddresses.choose(home);
  first.engine.reset();

  EngineFixture restarted;
  std::filesystem::copy_file(first.folder.path() / kKandrelSettingsFile,
                             restarted.folder.path() / kKandrelSettingsFile);
  restarted.interfaces = platform::makeSystemNetworkInterfaces();
  EXPECT_EQ(restarted.start().cockpitAddresses.announced(), home);
}

}  // namespace
}  // namespace kandrel::testing
