#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The order of the rows of a text grid (the code list window's two lists).
namespace kandrel {

using TextRow = std::vector<std::string>;

enum class SortDirection { ascending, descending };

// Sorts by the text of one column, byte by byte (for UTF-8 the order of the code points), so
// codes that are numbers compare as text: "10" before "9". Rows with equal texts keep their order;
// a row too short for the column counts as empty there.
void sortRowsByColumn(std::vector<TextRow>& rows, std::size_t column, SortDirection direction);

// The order a grid is in, changed by clicks on its column titles: a click on another column sorts
// ascending by it, a click on the column it is sorted by turns the order round. A grid starts out,
// and is refilled, in ascending order of column 0.
class ColumnClickSort {
 public:
  SortDirection click(std::size_t column);
  void reset() { *this = ColumnClickSort(); }

 private:
  std::size_t column_ = 0;
  SortDirection direction_ = SortDirection::ascending;
};

}  // namespace kandrel
