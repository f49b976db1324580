/*
 * Feeds simulator clock values, in seconds since midnight, into ClockCheck one check at a time and
 * looks at the two ways it reacts: a message to the driver and a marker file in the folder. The
 * check remembers the last clock it accepted and compares each new one with it, so the order of
 * the values in a test matters. Accepted clocks move that memory on; set-back or unreadable ones
 * leave it alone.
 */
#include "bridge/clock_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "bridge/reader_fakes.h"
#include "common/exchange/exchange_files.h"
#include "common/temp_folder.h"

namespace kandrel {
namespace {

class ClockCheckTest : public ::testing::Test {
 protected:
  // Stores a clock and checks it at once, so every call stands for one round of the running
  // program.
  void clockAt(std::string_view seconds) {
    store.set(slot::simTimeSeconds, seconds);
    check.check();
  }
  bool markerExists() const { return folder.exists(exchange::kClockSetBackMarker); }

  testing::TempFolder folder;
  LiveValueStore store;
  testing::RecordingUserInterface ui;
  ClockCheck check{
      store, ui,
      [](std::string_view time) { return "Set the time on " + std::string(time) + " again"; },
      folder.path()};
};

TEST_F(ClockCheckTest, DoesNothingBeforeThePluginSentAClock) {
  // The store holds no clock yet, and that must not be taken for midnight or for a set-back.
  check.check();
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ClockCheckTest, ChangeOfDayIsAccepted) {
  // 86390 is 23:59:50 and 5 is 00:00:05. The jump back is a new day, and 5 becomes the clock to
  // compare with; if 86390 were kept, the 700 that follows would look set back.
  clockAt("86390");
  clockAt("5");
  clockAt("700");  // behind the old day's clock, ahead of the new day's
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(markerExists());
}

TEST_F(ClockCheckTest, SetBackClockWarnsEveryCheckUntilPutRight) {
  clockAt("3600");
  // 3000 is 00:50:00, ten minutes behind the accepted 01:00:00. The message names the time to
  // return to, not the wrong one.
  clockAt("3000");
  EXPECT_EQ(ui.messages(), std::vector<std::string>{"Set the time on 01:00:00 again"});
  EXPECT_TRUE(markerExists());
  EXPECT_EQ(folder.read(exchange::kClockSetBackMarker), "");

  // Ahead of 3000 but still behind 3600, so the warning comes again.
  clockAt("3500");
  EXPECT_EQ(ui.messages(), std::vector<std::string>(2, "Set the time on 01:00:00 again"))
      << "a set-back clock is not taken as the new time";

  // Reaching the accepted time is enough; it need not be passed. The marker goes and no further
  // message appears.
  clockAt("3600");
  EXPECT_FALSE(markerExists());
  EXPECT_EQ(ui.messages().size(), 2u);
}

TEST_F(ClockCheckTest, EarlyMorningAndEqualTimesAreAccepted) {
  clockAt("3600");
  clockAt("3600");
  // Ten past midnight after 01:00:00 is accepted as an early-morning clock, and 700 is then
  // measured from there.
  clockAt("600");
  clockAt("700");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ClockCheckTest, AFirstClockOfZeroIsTakenAsStartAgain) {
  clockAt("0");
  clockAt("5000");
  clockAt("4000");
  // 5000 seconds are 1 hour, 23 minutes and 20 seconds.
  EXPECT_EQ(ui.messages(), std::vector<std::string>{"Set the time on 01:23:20 again"});
}

TEST_F(ClockCheckTest, ClockThatIsNoTimeOfDayIsSkipped) {
  clockAt("3600");
  // Text with a colon, numbers outside the day and an empty value. 86400 is the first number too
  // large, as the last second of a day is 86399.
  for (const char* bad : {"12:00", "2147483647", "86400", "-5", ""}) clockAt(bad);
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_FALSE(markerExists());
  // The last accepted clock is still 01:00:00: a clock before it is a set-back from there.
  clockAt("3000");
  EXPECT_EQ(ui.messages(), std::vector<std::string>{"Set the time on 01:00:00 again"});
}

// The driver takes his time to close the message: the user-interface thread runs it later.
class HeldMessages final : public UserInterface {
 public:
  void showModalMessage(const std::string& text) override { shown.push_back(text); }
  // Keeps the action instead of running it, which is how an open message looks to the check.
  void post(std::function<void()> action) override { waiting.push_back(std::move(action)); }
  void closeAll() {
    // The queue is emptied before the actions run, so one that posts again lands in the new queue
    // and does not disturb this loop.
    for (auto& action : std::exchange(waiting, {})) action();
  }

  std::vector<std::function<void()>> waiting;
  std::vector<std::string> shown;
};

TEST_F(ClockCheckTest, SetBackClockRaisesOneMessageWhileItIsOpenAndTheChecksGoOn) {
  HeldMessages messages;
  ClockCheck held{store, messages, [](std::string_view time) { return std::string(time); },
                  folder.path()};
  store.set(slot::simTimeSeconds, "3600");
  held.check();
  for (const char* seconds : {"3000", "2900", "2800"}) {
    store.set(slot::simTimeSeconds, seconds);
    held.check();  // returns although the message is still open
  }
  // Three set-back checks, but only one message is queued: while it waits, further ones are held
  // back. The marker does not depend on it.
  EXPECT_EQ(messages.waiting.size(), 1u);
  EXPECT_TRUE(markerExists());

  messages.closeAll();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"01:00:00"});
  held.check();
  // Closing the message clears the way for the next one, without the clock having been put right.
  EXPECT_EQ(messages.waiting.size(), 1u) << "still set back: the next check asks again";
}

}  // namespace
}  // namespace kandrel
