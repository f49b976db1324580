/*
 * Sorts text rows by one column and keeps the direction that clicks select; click() sorts nothing
 * itself and only returns the direction to sort by.
 */
#include "bar/column_click_sort.h"

#include <algorithm>
#include <string_view>

namespace kandrel {
namespace {

std::string_view cellText(const TextRow& row, std::size_t column) {
  return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

}  // namespace

void sortRowsByColumn(std::vector<TextRow>& rows, std::size_t column, SortDirection direction) {
  // Descending swaps the operands instead of negating the result, so equal texts still compare as
  // equal.
  std::stable_sort(rows.begin(), rows.end(), [&](const TextRow& left, const TextRow& right) {
    // string_view compares as unsigned bytes (char_traits<char>::compare).
    return direction == SortDirection::ascending ? cellText(left, column) < cellText(right, column)
                                                 : cellText(right, column) < cellText(left, column);
  });
}

// On a fresh grid click(0) gives descending, click(0) again ascending, and click(2) after that
// ascending.
SortDirection ColumnClickSort::click(std::size_t column) {
  const bool turnRound = column == column_ && direction_ == SortDirection::ascending;
  column_ = column;
  direction_ = turnRound ? SortDirection::descending : SortDirection::ascending;
  return direction_;
}

}  // namespace kandrel
