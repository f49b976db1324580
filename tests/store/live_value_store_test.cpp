/*
 * Checks the store of live values, which typed slots address as text, numbers or flags. Most of
 * the tests run on one thread and fix what a set leaves behind for the next get: the terminus
 * takes only some of the calls, stop names change their encoding, and reserved flags stay false.
 * The last test lets writers and readers loose on one store and checks what must hold in whatever
 * order they run.
 */
#include "store/live_value_store.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/code_page.h"

namespace kandrel {
namespace {

TEST(LiveValueStoreTest, StartsEmptyFalseAndZero) {
  const LiveValueStore store;
  EXPECT_EQ(store.get(slot::speed), "");
  EXPECT_EQ(store.get(slot::terminus), "");
  EXPECT_EQ(store.get(slot::nextStop), "");
  EXPECT_EQ(store.get(slot::clockText), "");
  EXPECT_EQ(store.get(slot::statusFlag1), false);
  EXPECT_EQ(store.get(slot::collisionSpeed), 0.0);
  EXPECT_EQ(store.get(slot::collisionX), 0.0);
  for (const FlagId flag : kDamageFlags) EXPECT_FALSE(store.get(flag)) << flag.index();
  for (const FlagId flag : kCommandFlags) EXPECT_FALSE(store.get(flag)) << flag.index();
}

// Values that follow one another directly are all kept, unlike those of the terminus slot.
TEST(LiveValueStoreTest, ThrottledSettersStoreEveryValue) {
  LiveValueStore store;
  for (int i = 0; i < 3; ++i) {
    store.set(slot::speed, std::to_string(i));
    EXPECT_EQ(store.get(slot::speed), std::to_string(i));
  }
  store.set(slot::collisionY, -1.25);
  EXPECT_EQ(store.get(slot::collisionY), -1.25);
  store.set(slot::speed, "\xE4");  // plain text slots keep the bytes as sent
  EXPECT_EQ(store.get(slot::speed), "\xE4");
}

// Call 1 is stored, calls 2 to 101 are dropped, and call 102 is stored again; the next 100 are
// dropped up to call 203. Dropped texts are lost, not stored later.
TEST(LiveValueStoreTest, TerminusStoresOneCallInEvery101) {
  LiveValueStore store;
  store.set(slot::terminus, "Call 1");
  for (int call = 2; call <= 101; ++call) {
    store.set(slot::terminus, "Call " + std::to_string(call));
    ASSERT_EQ(store.get(slot::terminus), "Call 1") << "call " << call;
  }
  store.set(slot::terminus, "Call 102");
  EXPECT_EQ(store.get(slot::terminus), "Call 102");
  for (int call = 103; call <= 202; ++call) store.set(slot::terminus, "dropped");
  store.set(slot::terminus, "Call 203");
  EXPECT_EQ(store.get(slot::terminus), "Call 203");
}

TEST(LiveValueStoreTest, TerminusIgnoresAChangeOfAsciiCaseOnly) {
  LiveValueStore store;
  store.set(slot::terminus, "Hauptbahnhof");
  // These 100 calls use up the dropped ones, so the next call is due to be stored and only the
  // comparison of the texts can hold it back.
  for (int call = 2; call <= 101; ++call) store.set(slot::terminus, "x");
  store.set(slot::terminus, "HAUPTBAHNHOF");
  EXPECT_EQ(store.get(slot::terminus), "Hauptbahnhof");
}

TEST(LiveValueStoreTest, StopNamesAreConvertedToUtf8) {
  // The byte E4 is an a with two dots only in a code page such as 1252; under another one the
  // expected UTF-8 bytes would be wrong.
  if (platform::AnsiCodePage().number() != 1252) GTEST_SKIP() << "needs a Western locale";
  LiveValueStore store;
  store.set(slot::nextStop, "\xE4");
  EXPECT_EQ(store.get(slot::nextStop), "\xC3\xA4");
  store.set(slot::terminus, "N\xFCrtingen ZOB");
  EXPECT_EQ(store.get(slot::terminus), "N\xC3\xBCrtingen ZOB");
}

// A reader may ask twice and see the command both times; it ends only when someone stores false.
// Index 25 - 12 = 13 of kCommandFlags must be the same flag as cmdTicket1.
TEST(LiveValueStoreTest, ReadingACommandDoesNotClearIt) {
  LiveValueStore store;
  store.set(slot::cmdTicket1, true);
  EXPECT_TRUE(store.get(slot::cmdTicket1));
  EXPECT_TRUE(store.get(slot::cmdTicket1));
  // The reply's commands begin at position 12; ticket 1 rides at position 25.
  store.set(kCommandFlags[25 - 12], false);
  EXPECT_FALSE(store.get(slot::cmdTicket1));
}

TEST(LiveValueStoreTest, ReservedFlagsAreAlwaysFalse) {
  LiveValueStore store;
  // Both lists are written in full, so a reserved flag placed in either of them would show a
  // stored true.
  for (const FlagId flag : kCommandFlags) store.set(flag, true);
  for (const FlagId flag : kDamageFlags) store.set(flag, true);
  EXPECT_FALSE(store.get(slot::reservedFlag1));
  EXPECT_FALSE(store.get(slot::reservedFlag2));
  EXPECT_FALSE(store.get(slot::reservedFlag3));
  EXPECT_FALSE(store.get(slot::reservedFlag4));
}

// Writers and readers of the same and of different slots at once, as the plugin feed, the remote
// devices and the windows use the store. Run under ThreadSanitizer in CI.
TEST(LiveValueStoreTest, SurvivesManyThreadsAtOnce) {
  LiveValueStore store;
  constexpr int kRounds = 2000;
  std::vector<std::thread> threads;
  for (int writer = 0; writer < 3; ++writer) {
    threads.emplace_back([&store, writer] {
      for (int i = 0; i < kRounds; ++i) {
        // Each writer has its own range, 0 to 1999, 2000 to 3999 and 4000 to 5999, so a complete
        // text is a number that is not negative.
        store.set(slot::speed, std::to_string(writer * kRounds + i));
        store.set(slot::nextStop, "Stop " + std::to_string(i));
        store.set(slot::terminus, "End " + std::to_string(i));
        store.set(slot::collisionSpeed, static_cast<double>(i));
        store.set(kCommandFlags[static_cast<std::size_t>(i) % kCommandFlags.size()], true);
      }
    });
  }
  for (int reader = 0; reader < 3; ++reader) {
    threads.emplace_back([&store] {
      for (int i = 0; i < kRounds; ++i) {
        const std::string speed = store.get(slot::speed);
        // Empty is allowed because a reader may come before the first write. A text that is no
        // number would make stoi throw.
        EXPECT_TRUE(speed.empty() || std::stoi(speed) >= 0);
        EXPECT_GE(store.get(slot::collisionSpeed), 0.0);
        for (const FlagId flag : kCommandFlags) {
          if (store.get(flag)) store.set(flag, false);  // the feed clears what it sends
        }
        (void)store.get(slot::terminus);
        (void)store.get(slot::nextStop);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Each writer's last round stores the same stop and the same collision speed, so the result is
  // fixed whichever writer ends last. The speed text differs by writer and the terminus drops
  // calls, so their last values are not checked.
  EXPECT_EQ(store.get(slot::nextStop), "Stop " + std::to_string(kRounds - 1));
  EXPECT_EQ(store.get(slot::collisionSpeed), kRounds - 1.0);
}

}  // namespace
}  // namespace kandrel
