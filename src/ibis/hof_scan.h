#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ibis/hof_rows.h"

namespace kandrel {

// How a Hof file is malformed; the scan stops there.
enum class HofDamage {
  none,
  sectionRunsPastEnd,  // a section needs more lines than the file has
  listWithoutEnd,      // a destination list has no "[end]" line
  badStopCount,        // a stop count that is no whole number of at least 1
};

struct HofScanResult {
  HofDamage damage = HofDamage::none;
  std::size_t damagedLineIndex = 0;  // the header line of the section at fault

  bool damaged() const { return damage != HofDamage::none; }
};

// Appends the destination code rows and trip rows of a Hof file's lines (UTF-8) in file order.
// On a malformed file the rows of the sections before the fault are appended and the fault is
// returned.
HofScanResult scanHofLines(const std::vector<std::string>& lines,
                           std::vector<DestinationCodeRow>& destinationRows,
                           std::vector<TripRow>& tripRows);

}  // namespace kandrel
