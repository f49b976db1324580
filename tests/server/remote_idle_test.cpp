/*
 * Checks that remote devices silent for longer than the idle limit lose their connections, while a
 * device that keeps asking and an equally silent plugin keep theirs. All five places are filled
 * first, so a new device being served at the end proves that places were freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "server/server_fixture.h"

namespace kandrel::testing {
namespace {

using namespace std::chrono_literals;

class RemoteIdleTest : public ServerFixture {
 protected:
  // The limit has to be set before startServers(), which hands the timeouts to the host as it is
  // built.
  void SetUp() override {
    timeouts.remoteIdle = kIdleLimit;
    startServers();
  }

  static constexpr std::chrono::milliseconds kIdleLimit = 1s;
};

TEST_F(RemoteIdleTest, SilentDevicesGiveUpTheirPlacesAndAPollingOneKeepsIt) {
  auto poller = remote();
  std::vector<std::unique_ptr<LineClient>> silent;
  for (int i = 0; i < 4; ++i) silent.push_back(std::make_unique<LineClient>(host->remotePort()));
  ASSERT_TRUE(poller.ask("Passagiere"));
  auto plugin = this->plugin();  // local feeds wait for their peer as long as it likes
  ASSERT_TRUE(plugin.ask(pluginLine({})));

  // Five places taken: a sixth device is turned away.
  EXPECT_TRUE(remote().closedByServer());

  // Runs for 2 * 1 s + 500 ms = 2.5 s, well past the limit, while the poller asks about every 100
  // ms and so stays far below it.
  const auto until = std::chrono::steady_clock::now() + 2 * kIdleLimit + 500ms;
  while (std::chrono::steady_clock::now() < until) {
    ASSERT_TRUE(poller.ask("Passagiere"));
    std::this_thread::sleep_for(100ms);
  }
  for (auto& device : silent) EXPECT_TRUE(device->closedByServer());
  EXPECT_TRUE(poller.ask("Passagiere"));
  EXPECT_TRUE(remote().ask("Passagiere")) << "a freed place is not given to a new device";
  EXPECT_TRUE(plugin.ask(pluginLine({})));

  // The four silent devices, each noted as it goes.
  const auto noted = log.events();
  EXPECT_EQ(std::count_if(noted.begin(), noted.end(),
                          [](const std::string& event) {
                            return event.starts_with("remote display: timed out, closing");
                          }),
            4);
}

}  // namespace
}  // namespace kandrel::testing
