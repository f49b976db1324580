#pragma once

#include <filesystem>
#include <vector>

#include "ibis/hof_rows.h"
#include "ibis/hof_scan.h"

namespace kandrel {

struct HofReadResult {
  // False when the job file is missing or empty: it names no Hof file, and the lists were left
  // exactly as they were.
  bool listsReplaced = false;
  // A malformed Hof file: the lists hold the rows read before the fault.
  HofScanResult scan;
};

// Reads the destination codes and trips of the job's Hof file. Line 0 of the job file names the
// Hof file: a full path, a name below the program folder, or a name below "vehicles\Vomaxo\"
// there. Once the job file names one, both lists are emptied and filled in file order; a Hof file
// that cannot be found or read leaves them empty.
HofReadResult readHofCodes(const std::filesystem::path& programDir,
                           std::vector<DestinationCodeRow>& destinationRows,
                           std::vector<TripRow>& tripRows);

}  // namespace kandrel
