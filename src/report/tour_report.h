#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/log/event_log.h"
#include "report/tour_journal.h"

namespace kandrel {

// The report of a journal as one self-contained HTML page in the job's language: the job, its
// punctuality, the speed and passengers over the drive, the events. Styles and charts (SVG) are
// inline; the page loads nothing.
std::string tourReportPage(const TourJournal& journal);

// Reads the journal and writes its report beside it (whole and atomically), replacing an older
// one, and keeps the drive's figures for the logbook. Returns the report's path. Throws
// std::system_error when the report cannot be written.
std::filesystem::path writeTourReport(const std::filesystem::path& journal, EventLog& log);

// The journal's report, then the logbook of all drives, which links it.
std::filesystem::path writeReportAndLogbook(const std::filesystem::path& programDir,
                                            const std::filesystem::path& journal, EventLog& log);

// The report of the journal that began last, written anew from it (and the logbook with it), so
// it holds a running or interrupted job up to now; nothing when there is no journal.
std::optional<std::filesystem::path> rebuildLatestReport(const std::filesystem::path& programDir,
                                                         EventLog& log);

}  // namespace kandrel
