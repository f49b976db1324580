#include "cockpit/connection_book.h"

#include <gtest/gtest.h>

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
           {{"a", "b", "a", "b"}, "c", "a#1"},  // a tie: the oldest of the two
           {{"a", "a", "b", "b"}, "b", ""},     // b is refused, nothing is cut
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

}  // namespace
}  // namespace kandrel::testing
