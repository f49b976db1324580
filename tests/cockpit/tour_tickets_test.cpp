/*
 * Checks the tickets that stand in for a pairing's token: ticketFor hands one out for a token and
 * an address, and tokenOf turns it back into the token. Both take the time as an argument, so the
 * tests walk through a ticket's life without waiting.
 */
#include "cockpit/tour_tickets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kandrel::testing {
namespace {

using namespace std::chrono_literals;
using Clock = TourTickets::Clock;

TEST(TourTickets, ATicketServesItsPairingFromItsAddressForItsLifetime) {
  TourTickets tickets;
  const Clock::time_point issued{};
  const std::string ticket = tickets.ticketFor("token-a", "10.0.0.2", issued);
  struct Case {
    const char* address;
    Clock::duration after;
    std::optional<std::string> token;
  };
  // The lifetime excludes its end: one second before it the ticket still serves, at it no more.
  for (const Case& c :
       {Case{"10.0.0.2", 0s, "token-a"}, Case{"10.0.0.2", TourTickets::kLifetime - 1s, "token-a"},
        Case{"10.0.0.2", TourTickets::kLifetime, std::nullopt},
        Case{"10.0.0.3", 0s, std::nullopt}}) {
    EXPECT_EQ(tickets.tokenOf(ticket, c.address, issued + c.after), c.token)
        << c.address << " after "
        << std::chrono::duration_cast<std::chrono::seconds>(c.after).count() << " s";
  }
  EXPECT_EQ(tickets.tokenOf("", "10.0.0.2", issued), std::nullopt);
}

// The Tour tab asks every few seconds: it keeps its ticket until half its life is gone, and a
// page opened with the old one still follows its links until the old one ends.
TEST(TourTickets, APairingKeepsItsTicketUntilHalfItsLifeThenGetsANewOne) {
  TourTickets tickets;
  const Clock::time_point issued{};
  const std::string first = tickets.ticketFor("token-a", "10.0.0.2", issued);
  // One second short of half the lifetime the same ticket comes back; at exactly half a new one
  // does.
  EXPECT_EQ(tickets.ticketFor("token-a", "10.0.0.2", issued + TourTickets::kLifetime / 2 - 1s),
            first);
  EXPECT_NE(tickets.ticketFor("token-b", "10.0.0.2", issued), first);
  const std::string second =
      tickets.ticketFor("token-a", "10.0.0.2", issued + TourTickets::kLifetime / 2);
  EXPECT_NE(second, first);
  EXPECT_EQ(tickets.tokenOf(first, "10.0.0.2", issued + TourTickets::kLifetime - 1s), "token-a");
  // By now the first ticket has ended, but the second was issued half a lifetime later and has the
  // other half left.
  EXPECT_EQ(tickets.tokenOf(second, "10.0.0.2", issued + TourTickets::kLifetime), "token-a");
}

TEST(TourTickets, BeyondTheLimitTheOldestTicketGoes) {
  TourTickets tickets;
  const Clock::time_point start{};
  const std::string oldest = tickets.ticketFor("token-0", "10.0.0.2", start);
  // With the one above this makes kMaxTickets + 1 tickets, one too many. Each is a second younger
  // than the one before, so which is the oldest is never in doubt.
  for (std::size_t i = 1; i <= TourTickets::kMaxTickets; ++i) {
    tickets.ticketFor("token-" + std::to_string(i), "10.0.0.2", start + std::chrono::seconds(i));
  }
  const Clock::time_point later = start + std::chrono::seconds(TourTickets::kMaxTickets + 1);
  EXPECT_EQ(tickets.tokenOf(oldest, "10.0.0.2", later), std::nullopt);
  // Having dropped a ticket, the book must still answer a request with one that works at once.
  const std::string next = tickets.ticketFor("token-1", "10.0.0.2", later);
  EXPECT_EQ(tickets.tokenOf(next, "10.0.0.2", later), "token-1");
}

}  // namespace
}  // namespace kandrel::testing
