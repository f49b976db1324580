#pragma once

#include <string>
#include <vector>

#include "report/drive_figures.h"

namespace kandrel {

// The logbook of all drives as one self-contained HTML page in the language of the newest drive:
// the punctuality over the drives as a chart, a summary per line, and every drive as a row that
// links its report. Like the reports it loads nothing and runs no script.
std::string logbookPage(const std::vector<DriveFigures>& drivesNewestFirst);

// The same rows for spreadsheets: comma-separated, decimal point, UTF-8 (with a byte order mark,
// so spreadsheet programs take it as UTF-8), headings in the page's language.
std::vector<std::string> logbookTable(const std::vector<DriveFigures>& drivesNewestFirst);

}  // namespace kandrel
