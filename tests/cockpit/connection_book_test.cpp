#include "cockpit/connection_book.h"
#include "cockpit/cockpit_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace kandrel::testing {
namespace {

// A book of four places, two per address, that records which connections it cut.
struct BookFixture {
  std::optional<ConnectionBook::Id> admit(const std::string& address) {
    const std::string name = address + "#" + std::to_string(++opened);
    return book.admit(address, [this, name] { cut.push_back(name); });
  }

  ConnectionBook book{4, 2};
  std::vector<std::string> cut;
  int opened = 0;
};

TEST(ConnectionBookTest, AnAddressBeyondItsShareIsRefusedAndCutsNothing) {
  BookFixture f;
  ASSERT_TRUE(f.admit("a"));
  ASSERT_TRUE(f.admit("a"));
  EXPECT_FALSE(f.admit("a"));
  EXPECT_TRUE(f.admit("b"));
  EXPECT_TRUE(f.cut.empty());
  EXPECT_EQ(f.book.open(), 3u);
}

TEST(ConnectionBookTest, FullBookCutsTheOldestOfTheAddressHoldingTheMost) {
  struct Case {
    std::vector<std::string> before;
    std::string newcomer;
    std::string cut;
  };
  for (const Case& c : std::vector<Case>{
           {{"a", "b", "b", "c"}, "d", "b#2"},  // b holds the most
           {{"a", "b", "c", "d"}, "e", "a#1"},  // all alike: the oldest
           {{"a", "a", "b", "c"}, "d", "a#1"},  // a holds the most
           {{"a", "a", "b", "c"}, "a", ""},     // a is refused, nothing is cut
       }) {
    BookFixture f;
    for (const std::string& address : c.before) ASSERT_TRUE(f.admit(address));
    const bool admitted = f.admit(c.newcomer).has_value();
    EXPECT_EQ(admitted, !c.cut.empty()) << c.newcomer;
    EXPECT_EQ(f.cut, c.cut.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.cut})
        << c.newcomer;
    EXPECT_EQ(f.book.open(), 4u);
  }
}

// A connection that is answering a request or only just opened is never cut: the newcomer is
// refused instead, and the oldest connection that is idle and past the grace time goes.
TEST(ConnectionBookTest, BusyAndYoungConnectionsAreNeverCut) {
  using namespace std::chrono_literals;
  const ConnectionBook::Clock::time_point start{};
  struct Case {
    const char* what;
    std::vector<std::size_t> busy;  // which of a#1, b#2, c#3, d#4 have begun a request
    std::chrono::milliseconds newcomerAfter;
    std::chrono::milliseconds answeredAfter;  // d#4 answered a request then; 0 when it did not
    std::string cut;
  };
  for (const Case& c : std::vector<Case>{
           {"all idle and old", {}, 2s, 0ms, "a#1"},
           {"all within the grace", {}, 500ms, 0ms, ""},
           {"all begun a request", {1, 2, 3, 4}, 2s, 0ms, ""},
           {"the oldest busy", {1, 2}, 2s, 0ms, "c#3"},
           {"the only idle one just answered", {1, 2, 3}, 2s, 1500ms, ""},
       }) {
    BookFixture f{.book = ConnectionBook(4, 2, 1s), .cut = {}, .opened = 0};
    std::vector<ConnectionBook::Id> ids;
    for (const char* address : {"a", "b", "c", "d"}) {
      const std::string name = std::string(address) + "#" + std::to_string(++f.opened);
      ids.push_back(*f.book.admit(
          address, [&f, name] { f.cut.push_back(name); }, start));
    }
    for (const std::size_t busy : c.busy) f.book.requestBegun(ids[busy - 1]);
    if (c.answeredAfter > 0ms) {
      f.book.requestBegun(ids[3]);
      f.book.requestAnswered(ids[3], start + c.answeredAfter);
    }
    const bool admitted = f.book
                              .admit(
                                  "e", [] {}, start + c.newcomerAfter)
                              .has_value();
    EXPECT_EQ(admitted, !c.cut.empty()) << c.what;
    EXPECT_EQ(f.cut, c.cut.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.cut})
        << c.what;
  }
}

TEST(ConnectionBookTest, ReleasedPlacesAreFreeAndACutIdIsIgnored) {
  BookFixture f;
  const auto first = f.admit("a");
  for (const char* address : {"b", "c", "d", "e"}) ASSERT_TRUE(f.admit(address));
  ASSERT_EQ(f.cut, std::vector<std::string>{"a#1"});
  f.book.release(*first);
  EXPECT_EQ(f.book.open(), 4u);
  const auto b = f.admit("b");
  ASSERT_TRUE(b);
  f.book.release(*b);
  EXPECT_EQ(f.book.open(), 3u);
}

// Three addresses hold six slow connections each (a byte a second, reopened the moment the
// request time cuts them); a phone at a fourth address asks twice a second for a minute.
TEST(ConnectionBookTest, SlowConnectionsFromAFewAddressesLeaveThePhoneItsPlace) {
  using namespace std::chrono_literals;
  const CockpitLimits limits;
  ConnectionBook book(limits.connections, limits.connectionsPerAddress, limits.connectionGrace);
  struct Slow {
    ConnectionBook::Id id;
    ConnectionBook::Clock::time_point cutAt;
  };
  std::map<std::string, std::vector<Slow>> slow{
      {"10.0.0.2", {}}, {"10.0.0.3", {}}, {"10.0.0.4", {}}};
  const ConnectionBook::Clock::time_point start{};
  int served = 0;
  for (auto elapsed = 0ms; elapsed < 60s; elapsed += 100ms) {
    const auto now = start + elapsed;
    for (auto& [address, connections] : slow) {
      std::erase_if(connections, [&](const Slow& connection) {
        if (now < connection.cutAt) return false;
        book.release(connection.id);
        return true;
      });
      while (connections.size() < 6) {
        const auto id = book.admit(
            address, [] {}, now);
        if (!id) break;
        book.requestBegun(*id);
        connections.push_back({*id, now + limits.requestTime});
      }
    }
    if (elapsed % 500ms != 0ms) continue;
    if (const auto phone = book.admit(
            "10.0.0.9", [] {}, now)) {
      ++served;
      book.release(*phone);
    }
  }
  EXPECT_GE(served, 110) << "of 120";
  std::cout << "the phone was served " << served << " times of 120\n";
}

}  // namespace
}  // namespace kandrel::testing
