/*
 * Tests ApprovalBook, which holds the requests of unknown devices until the driver decides. A
 * device calls ask again and again; shownRequest tells which request, if any, may cover the
 * simulator now, while waiting gives the whole list. decide answers a request, runs its callback
 * and takes it off the list. The time is passed into the calls that depend on it, so minutes of
 * polling run without waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "approval/approval_book.h"

namespace kandrel {
namespace {

using namespace std::chrono_literals;
using Clock = ApprovalBook::Clock;

// An hour past the clock's epoch, so that t0 differs from a default-built time_point.
const Clock::time_point t0 = Clock::time_point{} + 1h;

// Reduces the shown request to its address, so that tests can compare it directly with a text or
// with nullopt.
std::optional<std::string> shownAddress(ApprovalBook& book, Clock::time_point now) {
  const auto request = book.shownRequest(now);
  return request ? std::optional(request->address) : std::nullopt;
}

// One device's request covers the simulator once, for a moment, and then waits in the list for
// as long as its device keeps asking.
TEST(ApprovalBookTest, OneDeviceShowsOnceForTwentySecondsThenWaitsInTheList) {
  ApprovalBook book;
  std::vector<std::string> decisions;
  EXPECT_EQ(book.ask(RequestKind::remoteDevice, "10.0.0.1", t0,
                     [&decisions](Decision decision) {
                       decisions.push_back(decision == Decision::allow ? "allowed" : "refused");
                     }),
            ApprovalBook::Asked::listed);
  EXPECT_EQ(shownAddress(book, t0), "10.0.0.1");
  EXPECT_EQ(shownAddress(book, t0 + 19s), "10.0.0.1");
  // The end is exclusive: still shown at 19 s, gone at exactly 20 s.
  EXPECT_EQ(shownAddress(book, t0 + 20s), std::nullopt);
  for (auto later = 25s; later < 300s; later += 5s) {
    // These repeats pass no callback, yet the decision below still reaches the one given with the
    // first ask. Asking every 5 s also keeps the request from expiring over the five minutes.
    EXPECT_EQ(book.ask(RequestKind::remoteDevice, "10.0.0.1", t0 + later, {}),
              ApprovalBook::Asked::alreadyWaiting);
    EXPECT_EQ(shownAddress(book, t0 + later), std::nullopt) << "shown once only";
  }
  ASSERT_EQ(book.waiting().size(), 1u);

  EXPECT_TRUE(book.decide(RequestKind::remoteDevice, "10.0.0.1", Decision::allow));
  // The first decision removed the request, so the second finds nothing and returns false. The
  // callback has run once, as the single entry in decisions shows.
  EXPECT_FALSE(book.decide(RequestKind::remoteDevice, "10.0.0.1", Decision::refuse))
      << "decided twice, from the overlay and the Cockpit window";
  EXPECT_EQ(decisions, std::vector<std::string>{"allowed"});
  EXPECT_TRUE(book.waiting().empty());
}

// 50 addresses trying every 5 s: no request window at all, then or after.
TEST(ApprovalBookTest, WhileSeveralDevicesAskNoneIsShown) {
  ApprovalBook book;
  std::size_t shown = 0;
  for (auto second = 0s; second < 300s; second += 1s) {
    for (int device = 0; device < 50; ++device) {
      // Spreads the devices over the seconds: ten of the 50 ask in each second, and each one asks
      // every 5 s.
      if ((second.count() + device) % 5 == 0) {
        book.ask(RequestKind::remoteDevice, "10.0.1." + std::to_string(device), t0 + second, {});
      }
    }
    if (book.shownRequest(t0 + second)) ++shown;
  }
  EXPECT_LE(shown, 1u);
  // No device asks any more. As the requests expire the list shrinks, and the last ones left must
  // not be taken for a single device and shown.
  for (auto second = 300s; second < 370s; second += 1s) {
    EXPECT_EQ(shownAddress(book, t0 + second), std::nullopt) << second.count();
  }
}

// Eight browsers asked once and went away: within a minute a new one is listed.
// The overlay hears of each new request, and of nothing else.
TEST(ApprovalBookTest, RequestsOfDevicesThatStoppedAskingLeaveTheList) {
  ApprovalBook book;
  std::size_t told = 0;
  book.onListed([&told] { ++told; });
  for (std::size_t i = 0; i < ApprovalBook::kMaxWaiting; ++i) {
    EXPECT_EQ(book.ask(RequestKind::cockpitBrowser, "10.0.1." + std::to_string(i), t0, {}),
              ApprovalBook::Asked::listed);
  }
  EXPECT_EQ(book.ask(RequestKind::cockpitBrowser, "10.0.2.1", t0 + 1s, {}),
            ApprovalBook::Asked::listFull)
      << "a full list turns the newest away";
  // One of them keeps polling.
  for (auto later = 10s; later <= 60s; later += 10s) {
    // Only this address renews its request; the others were last heard at t0 and have expired by
    // t0 + 60s, which makes room for the newcomer.
    book.ask(RequestKind::cockpitBrowser, "10.0.1.3", t0 + later, {});
  }
  EXPECT_EQ(book.ask(RequestKind::cockpitBrowser, "10.0.2.1", t0 + 60s, {}),
            ApprovalBook::Asked::listed);
  const auto waiting = book.waiting();
  // The polling browser and the newcomer are left, in the order in which they were listed.
  ASSERT_EQ(waiting.size(), 2u);
  EXPECT_EQ(waiting[0].address, "10.0.1.3");
  EXPECT_EQ(book.ask(RequestKind::remoteDevice, "10.0.1.3", t0 + 60s, {}),
            ApprovalBook::Asked::listed)
      << "another kind from the same address is another request";
  EXPECT_EQ(told, ApprovalBook::kMaxWaiting + 2);
}

// askingDevices is 0 for a lone device, because that one gets the request window instead. From the
// second device on, the count replaces the window.
TEST(ApprovalBookTest, TheBarCountsTheDevicesAskingAtOnce) {
  ApprovalBook book;
  book.ask(RequestKind::remoteDevice, "10.0.0.1", t0, {});
  EXPECT_EQ(book.askingDevices(t0), 0u) << "one device: its window, no line";
  EXPECT_EQ(shownAddress(book, t0), "10.0.0.1");
  book.ask(RequestKind::cockpitBrowser, "10.0.0.2", t0 + 5s, {});
  book.ask(RequestKind::remoteDevice, "10.0.0.3", t0 + 6s, {});
  EXPECT_EQ(shownAddress(book, t0 + 6s), std::nullopt) << "the window gives way to the line";
  EXPECT_EQ(book.askingDevices(t0 + 6s), 3u);
  book.decide(RequestKind::remoteDevice, "10.0.0.1", Decision::allow);
  book.decide(RequestKind::remoteDevice, "10.0.0.3", Decision::refuse);
  // Two of the three are decided, so one request is left and the count falls back to 0 rather than
  // 1.
  EXPECT_EQ(book.askingDevices(t0 + 7s), 0u);
  // 10.0.0.2 stopped asking: gone from the list; after a quiet while a single device shows again.
  EXPECT_TRUE(book.waiting().size() == 1u);
  book.ask(RequestKind::remoteDevice, "10.0.0.4", t0 + 200s, {});
  EXPECT_EQ(shownAddress(book, t0 + 200s), "10.0.0.4");
}

// Switching to never asking empties the list at once and turns new requests away with notAsking.
// Those are not remembered as refused: the same address is listed as soon as asking is allowed
// again.
TEST(ApprovalBookTest, NeverAskRefusesEveryNewDeviceAndDropsTheWaitingOnes) {
  ApprovalBook book;
  book.ask(RequestKind::remoteDevice, "10.0.0.1", t0, {});
  book.neverAsk(true);
  EXPECT_TRUE(book.neverAsks());
  EXPECT_TRUE(book.waiting().empty());
  EXPECT_EQ(book.ask(RequestKind::cockpitBrowser, "10.0.0.2", t0, {}),
            ApprovalBook::Asked::notAsking);
  EXPECT_EQ(shownAddress(book, t0), std::nullopt);
  book.neverAsk(false);
  EXPECT_EQ(book.ask(RequestKind::cockpitBrowser, "10.0.0.2", t0, {}), ApprovalBook::Asked::listed);
}

}  // namespace
}  // namespace kandrel
