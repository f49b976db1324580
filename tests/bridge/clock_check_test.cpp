/*
 * Feeds a sequence of simulated clock times, in seconds since midnight, to the check and watches
 * two outputs: messages in the fake user interface and a marker file in a temporary folder. The
 * order of the calls is the substance of each test, since a clock is judged against the last one
 * accepted.
 */
#include "bridge/clock_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "bridge/reader_fakes.h"
#include "common/exchange/exchange_files.h"
#include "support/fake_user_interface.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

class ClockCheckTest : public ::testing::Test {
 protected:
  void clockAt(std::string_view seconds) {
    store.set(slot::simTimeSeconds, seconds);
    check.check();
  }
  bool markerExists() const { return folder.exists(exchange::kClockSetBackMarker); }

  testing::TempFolder folder;
  LiveValueStore store;
  testing::FakeUserInterface ui;
  // The text function shows which time the check hands over: the last accepted clock as hh:mm:ss,
  // not the one that was set back.
  ClockCheck check{
      store, ui,
      [](std::string_view time) { return "Set the time on " + std::string(time) + " again"; },
      folder.path()};
};

TEST_F(ClockCheckTest, DoesNothingBeforeThePluginSentAClock) {
  check.check();
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ClockCheckTest, ChangeOfDayIsAccepted) {
  // 86390 is 23:59:50 and 5 is 00:00:05 on the next day, so this fall is no set-back.
  clockAt("86390");
  clockAt("5");
  clockAt("700");  // behind the old day's clock, ahead of the new day's
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(markerExists());
}

TEST_F(ClockCheckTest, SetBackClockWarnsEveryCheckUntilPutRight) {
  clockAt("3600");
  clockAt("3000");
  EXPECT_EQ(ui.messages(), std::vector<std::string>{"Set the time on 01:00:00 again"});
  EXPECT_TRUE(markerExists());
  // The marker is empty: its existence is the whole signal.
  EXPECT_EQ(folder.read(exchange::kClockSetBackMarker), "");

  clockAt("3500");
  EXPECT_EQ(ui.messages(), std::vector<std::string>(2, "Set the time on 01:00:00 again"))
      << "a set-back clock is not taken as the new time";

  // Reaching the last accepted clock again is enough; it need not be passed.
  clockAt("3600");
  EXPECT_FALSE(markerExists());
  EXPECT_EQ(ui.messages().size(), 2u);
}

TEST_F(ClockCheckTest, EarlyMorningAndEqualTimesAreAccepted) {
  clockAt("3600");
  clockAt("3600");
  // 600 is 00:10:00 and is accepted after 01:00:00, while 3000, or 00:50:00, counts as set back in
  // the test above.
  clockAt("600");
  clockAt("700");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ClockCheckTest, AFirstClockOfZeroIsTakenAsStartAgain) {
  clockAt("0");
  clockAt("5000");
  clockAt("4000");
  // 4000 is measured against 5000, which is 3600 + 23 * 60 + 20 seconds, or 01:23:20.
  EXPECT_EQ(ui.messages(), std::vector<std::string>{"Set the time on 01:23:20 again"});
}

TEST_F(ClockCheckTest, ClockThatIsNoTimeOfDayIsSkipped) {
  clockAt("3600");
  // 86400 is one past the last second of a day, 86399; the empty text stands for a value without
  // any digits.
  for (const char* bad : {"12:00", "2147483647", "86400", "-5", ""}) clockAt(bad);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(markerExists());
  // The last accepted clock is still 01:00:00: a clock before it is a set-back from there.
  clockAt("3000");
  EXPECT_EQ(ui.messages(), std::vector<std::string>{"Set the time on 01:00:00 again"});
}

TEST_F(ClockCheckTest, SetBackClockRaisesOneMessageWhileItIsOpenAndTheChecksGoOn) {
  // With held posting a message stays open until runPosted(), which lets the test run further
  // checks in between.
  testing::FakeUserInterface messages{testing::FakeUserInterface::Posting::held};
  ClockCheck held{store, messages, [](std::string_view time) { return std::string(time); },
                  folder.path()};
  store.set(slot::simTimeSeconds, "3600");
  held.check();
  for (const char* seconds : {"3000", "2900", "2800"}) {
    store.set(slot::simTimeSeconds, seconds);
    held.check();  // returns although the message is still open
  }
  EXPECT_EQ(messages.postedCount(), 1u);
  EXPECT_TRUE(markerExists());

  messages.runPosted();
  EXPECT_EQ(messages.messages(), std::vector<std::string>{"01:00:00"});
  held.check();
  EXPECT_EQ(messages.postedCount(), 1u) << "still set back: the next check asks again";
}

}  // namespace
}  // namespace kandrel
