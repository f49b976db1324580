/*
 * Tests the two halves of sorting a grid by a click on a column title. ColumnClickSort remembers
 * the last column and picks the direction, and sortRowsByColumn puts the rows in that order.
 */
#include "bar/column_click_sort.h"

#include <gtest/gtest.h>

namespace kandrel {
namespace {

// Names the rows by their first cell; a row without cells gets a mark of its own, apart from an
// empty text.
std::vector<std::string> column0(const std::vector<TextRow>& rows) {
  std::vector<std::string> texts;
  for (const auto& row : rows) texts.push_back(row.empty() ? "<none>" : row[0]);
  return texts;
}

TEST(TextRowsSort, CodesCompareAsTextNotAsNumbers) {
  std::vector<TextRow> rows{{"9", "Depot"}, {"10", "Nordring"}, {"1", "Bahnhof"}, {"", "leer"}};
  // "10" comes before "9" because the first characters decide.
  sortRowsByColumn(rows, 0, SortDirection::ascending);
  EXPECT_EQ(column0(rows), (std::vector<std::string>{"", "1", "10", "9"}));
  sortRowsByColumn(rows, 0, SortDirection::descending);
  EXPECT_EQ(column0(rows), (std::vector<std::string>{"9", "10", "1", ""}));
}

TEST(TextRowsSort, EqualTextsKeepTheirOrderAndShortRowsCountAsEmpty) {
  std::vector<TextRow> rows{{"a", "Z"}, {"b", "A"}, {"c", "Z"}, {"d"}, {"e", "Ä"}};
  // The row "d" has no column 1 and sorts as empty; "a" and "c" share "Z" and keep their order.
  sortRowsByColumn(rows, 1, SortDirection::ascending);
  // "Ä" is UTF-8 0xC3 0x84 and so comes after every ASCII letter.
  EXPECT_EQ(column0(rows), (std::vector<std::string>{"d", "b", "a", "c", "e"}));
}

TEST(ColumnClickSort, SameTitleTurnsTheOrderRoundAnotherStartsAscending) {
  ColumnClickSort order;
  EXPECT_EQ(order.click(0), SortDirection::descending) << "the grid comes sorted by column 0";
  EXPECT_EQ(order.click(0), SortDirection::ascending);
  EXPECT_EQ(order.click(2), SortDirection::ascending);
  EXPECT_EQ(order.click(2), SortDirection::descending);
  EXPECT_EQ(order.click(1), SortDirection::ascending);
  order.reset();
  EXPECT_EQ(order.click(0), SortDirection::descending);
}

}  // namespace
}  // namespace kandrel
