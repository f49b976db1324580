/*
 * Checks the book that lists requests for the driver's approval, with times passed in by the tests
 * rather than read from a clock. A request enters through ask, shownRequest picks the one to show
 * at a given moment, and decide takes it off the list and runs its callback. Being listed and
 * being shown are separate: a request can stop showing and still wait for a decision.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/approval_book.h"

namespace kandrel {
namespace {

using namespace std::chrono_literals;
using Clock = ApprovalBook::Clock;

// Times in these tests are offsets from this fixed point, so a minute passes without waiting.
const Clock::time_point t0 = Clock::time_point{} + 1h;

// Not a plain read: the answer depends on the time passed and on what was shown before, so the
// order of the calls is part of each test.
std::optional<std::string> shownAddress(ApprovalBook& book, Clock::time_point now) {
  const auto request = book.shownRequest(now);
  return request ? std::optional(request->address) : std::nullopt;
}

TEST(ApprovalBookTest, OneRequestShowsAtATimeAndTheOthersWait) {
  ApprovalBook book;
  std::vector<std::string> decisions;
  // The returned callback holds its own copy of who, since it runs only at decide, when this call
  // has long ended.
  const auto note = [&decisions](std::string who) {
    return [&decisions, who](Decision decision) {
      decisions.push_back(who + (decision == Decision::allow ? " allowed" : " refused"));
    };
  };
  EXPECT_EQ(book.ask(RequestKind::remoteDevice, "10.0.0.1", t0, note("a")),
            ApprovalBook::Asked::listed);
  EXPECT_EQ(book.ask(RequestKind::remoteDevice, "10.0.0.2", t0 + 1s, note("b")),
            ApprovalBook::Asked::listed);
  // A second ask for a waiting address keeps the first callback: "again" turns up nowhere in
  // decisions.
  EXPECT_EQ(book.ask(RequestKind::remoteDevice, "10.0.0.1", t0 + 2s, note("again")),
            ApprovalBook::Asked::alreadyWaiting);

  EXPECT_EQ(shownAddress(book, t0 + 2s), "10.0.0.1");
  EXPECT_EQ(shownAddress(book, t0 + 30s), "10.0.0.1");
  ASSERT_EQ(book.waiting().size(), 2u);
  EXPECT_EQ(book.waiting()[1].address, "10.0.0.2");

  EXPECT_TRUE(book.decide(RequestKind::remoteDevice, "10.0.0.1", Decision::allow));
  EXPECT_FALSE(book.decide(RequestKind::remoteDevice, "10.0.0.1", Decision::refuse))
      << "decided twice, from the overlay and the Cockpit window";
  EXPECT_EQ(shownAddress(book, t0 + 31s), "10.0.0.2");
  EXPECT_TRUE(book.decide(RequestKind::remoteDevice, "10.0.0.2", Decision::refuse));
  EXPECT_EQ(decisions, (std::vector<std::string>{"a allowed", "b refused"}));
  EXPECT_EQ(shownAddress(book, t0 + 32s), std::nullopt);
  EXPECT_TRUE(book.waiting().empty());
}

// A request the driver lets be gives way after a minute; its address shows again a minute after
// it was shown, and only while its device keeps asking.
TEST(ApprovalBookTest, AnAddressShowsAtMostOnceAMinute) {
  ApprovalBook book;
  book.ask(RequestKind::remoteDevice, "10.0.0.1", t0, {});
  book.ask(RequestKind::remoteDevice, "10.0.0.2", t0, {});
  EXPECT_EQ(shownAddress(book, t0), "10.0.0.1");
  EXPECT_EQ(shownAddress(book, t0 + 59s), "10.0.0.1");
  EXPECT_EQ(shownAddress(book, t0 + 60s), "10.0.0.2");
  // 10.0.0.1's device keeps asking, 10.0.0.2's gave up after it was shown.
  book.ask(RequestKind::remoteDevice, "10.0.0.1", t0 + 70s, {});
  // The second request has had its minute, from 60 s to 120 s, and the first asked again at 70 s,
  // after its own showing began, so it gets another turn.
  EXPECT_EQ(shownAddress(book, t0 + 120s), "10.0.0.1");
  // Neither has asked since its last showing began: the first asked at 70 s and showed from 120 s,
  // the second asked at 0 s and showed from 60 s.
  EXPECT_EQ(shownAddress(book, t0 + 180s), std::nullopt);
  book.ask(RequestKind::remoteDevice, "10.0.0.2", t0 + 181s, {});
  EXPECT_EQ(shownAddress(book, t0 + 181s), "10.0.0.2");
  EXPECT_EQ(book.waiting().size(), 2u) << "requests not decided stay in the list";
}

// A browser's page polls rather than asking anew: that keeps its request shown once a minute, and
// adds no request once the driver has decided.
TEST(ApprovalBookTest, StillAskingKeepsAWaitingRequestShownAndAddsNone) {
  ApprovalBook book;
  book.ask(RequestKind::cockpitBrowser, "10.0.0.1", t0, {});
  EXPECT_EQ(shownAddress(book, t0), "10.0.0.1");
  book.stillAsking(RequestKind::cockpitBrowser, "10.0.0.1", t0 + 30s);
  EXPECT_EQ(shownAddress(book, t0 + 60s), "10.0.0.1") << "shown again after its minute";
  EXPECT_EQ(shownAddress(book, t0 + 120s), std::nullopt) << "its page stopped asking";
  book.stillAsking(RequestKind::remoteDevice, "10.0.0.1", t0 + 62s);
  EXPECT_EQ(book.waiting().size(), 1u) << "another kind from the same address is another request";

  ASSERT_TRUE(book.decide(RequestKind::cockpitBrowser, "10.0.0.1", Decision::refuse));
  book.stillAsking(RequestKind::cockpitBrowser, "10.0.0.1", t0 + 63s);
  EXPECT_TRUE(book.waiting().empty());
}

TEST(ApprovalBookTest, TheListIsBounded) {
  ApprovalBook book;
  for (std::size_t i = 0; i < ApprovalBook::kMaxWaiting; ++i) {
    EXPECT_EQ(book.ask(RequestKind::remoteDevice, "10.0.1." + std::to_string(i), t0, {}),
              ApprovalBook::Asked::listed);
  }
  EXPECT_EQ(book.ask(RequestKind::remoteDevice, "10.0.2.1", t0, {}), ApprovalBook::Asked::listFull);
  EXPECT_EQ(book.waiting().size(), ApprovalBook::kMaxWaiting);
  book.decide(RequestKind::remoteDevice, "10.0.1.3", Decision::refuse);
  EXPECT_EQ(book.ask(RequestKind::remoteDevice, "10.0.2.1", t0, {}), ApprovalBook::Asked::listed);
}

}  // namespace
}  // namespace kandrel
