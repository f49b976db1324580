/*
 * Checks how stored values become the named texts of a snapshot and how two snapshots are
 * compared. Both clocks are passed in, so staleness and times come out the same on each run. The
 * tests put values into a store, take a snapshot and look at its entries.
 */
#include "cockpit/live_snapshot.h"

#include <gtest/gtest.h>

#include "server/shown_values.h"

namespace kandrel::testing {
namespace {

using namespace std::chrono_literals;

// The steady clock gives the age of the last line, the system clock its time of day.
const SnapshotClocks kNow{std::chrono::steady_clock::time_point{} + 1000s,
                          std::chrono::system_clock::time_point{} + 1'700'000'000s};

TEST(LiveSnapshotTest, StaleBeforeTheFirstLineAndAfterThreeSilentSeconds) {
  LiveValueStore store;
  LiveSnapshot values = takeSnapshot(store, kNow);
  EXPECT_EQ(values["stale"], "true");
  EXPECT_EQ(values["lastLine"], "");

  store.notePluginLine(kNow.steadyNow - 2900ms);
  EXPECT_EQ(takeSnapshot(store, kNow)["stale"], "false");

  // Exactly three seconds is already stale. The last line's time is 1,700,000,000 s less 3 s, in
  // milliseconds.
  store.notePluginLine(kNow.steadyNow - 3s);
  values = takeSnapshot(store, kNow);
  EXPECT_EQ(values["stale"], "true");
  EXPECT_EQ(values["lastLine"], "1699999997000");
}

TEST(LiveSnapshotTest, CarriesTheValuesTheRemoteDisplayAnswers) {
  LiveValueStore store;
  storeShownValues(store);
  const LiveSnapshot values = takeSnapshot(store, kNow);
  for (const ShownValue& value : shownValues()) {
    EXPECT_EQ(values.at(value.cockpitName), value.cockpitText) << value.cockpitName;
  }
}

TEST(LiveSnapshotTest, StopLampLightsOnlyForOne) {
  LiveValueStore store;
  for (const auto& [request, lamp] : std::vector<std::pair<std::string, std::string>>{
           {"1", "true"}, {"0", "false"}, {"2", "false"}, {"", "false"}, {"x", "false"}}) {
    store.set(slot::stopRequest, request);
    EXPECT_EQ(takeSnapshot(store, kNow)["stopRequest"], lamp) << request;
  }
}

TEST(LiveSnapshotTest, ChangedValuesHoldOnlyNewAndDifferentEntries) {
  // The clock is equal in both and drops out, while the delay counts as changed because it is new.
  const LiveSnapshot before{{"speed", "40"}, {"clock", "12:00:00"}};
  const LiveSnapshot now{{"speed", "41"}, {"clock", "12:00:00"}, {"delay", "+1"}};
  EXPECT_EQ(changedValues(before, now), (LiveSnapshot{{"speed", "41"}, {"delay", "+1"}}));
  EXPECT_TRUE(changedValues(now, now).empty());
}

}  // namespace
}  // namespace kandrel::testing
