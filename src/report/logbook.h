#pragma once

#include <cstdint>
#include <filesystem>

#include "common/log/event_log.h"
#include "report/drive_figures.h"
#include "report/tour_summary.h"

namespace kandrel {

// Keeps a drive's figures beside its journal, taken from the journal at the given size. A file
// that cannot be written is only a missed shortcut: the logbook reads the journal instead.
void keepFigures(const std::filesystem::path& journal, const TourSummary& summary,
                 std::uintmax_t journalBytes);

// The drive's figures: the kept ones while the journal has not grown since, otherwise taken from
// the journal anew (and kept).
DriveFigures figuresOfJournal(const std::filesystem::path& journal, EventLog& log);

// Writes the logbook of every drive in the reports folder ("index.html") and its table for
// spreadsheets, each whole and atomically. Returns the logbook's path. Throws std::system_error
// when either cannot be written.
std::filesystem::path rebuildLogbook(const std::filesystem::path& programDir, EventLog& log);

}  // namespace kandrel
