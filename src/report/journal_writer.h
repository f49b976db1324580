#pragma once

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "common/log/event_log.h"
#include "report/tour_journal.h"

// Where journals and reports lie: the folder "reports" beside the program, one journal per job,
// named after the moment it began and the job ("2026-12-15_20-05-33_42_7.journal"), its report
// beside it with the same name (".html"). Names sort by time. Kandrel never deletes either.
namespace kandrel {

inline constexpr std::string_view kReportFolder = "reports";
inline constexpr std::string_view kJournalExtension = ".journal";
inline constexpr std::string_view kReportExtension = ".html";
// A drive's figures for the logbook, kept beside its journal ("….summary").
inline constexpr std::string_view kFiguresExtension = ".summary";
// The logbook of all drives and its table for spreadsheets, in the same folder.
inline constexpr std::string_view kLogbookName = "index.html";
inline constexpr std::string_view kLogbookTableName = "logbook.csv";

std::filesystem::path reportFolderOf(const std::filesystem::path& programDir);

// A fresh journal's path for the job, begun at `opened` (local time). Line and tour keep their
// letters, digits and '-'; every other byte becomes '_'. A name already taken (the same job begun
// again within the second) gets "_2", "_3", ... before its extension.
std::filesystem::path newJournalPath(const std::filesystem::path& programDir, const JobHeader& job,
                                     const std::tm& opened);

// The journal that began last; nothing when there is none (or no folder).
std::optional<std::filesystem::path> latestJournal(const std::filesystem::path& programDir);
// The newest report there is; nothing when there is none.
std::optional<std::filesystem::path> latestReport(const std::filesystem::path& programDir);

std::filesystem::path reportPathOf(const std::filesystem::path& journal);
std::filesystem::path figuresPathOf(const std::filesystem::path& journal);
std::filesystem::path logbookPathOf(const std::filesystem::path& programDir);

// A page of the reports folder, the logbook or a report, by its bare file name as their links
// name them; nothing for any other name (a path, a hidden file, another kind of file).
std::optional<std::string> reportsPage(const std::filesystem::path& programDir,
                                       std::string_view name);

// Every journal in the folder, newest first.
std::vector<std::filesystem::path> journalsNewestFirst(const std::filesystem::path& programDir);

// Every record of a journal up to its end. A damaged line (a cut last line after a crash, a line
// changed by hand) is skipped and noted in the log with its number counted from 1; reading goes
// on. A missing or unreadable file gives an empty journal.
TourJournal readJournal(const std::filesystem::path& journal, EventLog& log);

// Appends lines to a journal, creating it if needed. A journal whose last line was cut (Kandrel
// killed while writing) first gets a line end, so the cut line stays one damaged line and the
// next record starts clean. Throws std::system_error when the file cannot be opened;
// a failed write shows at the next flush().
class JournalWriter {
 public:
  explicit JournalWriter(const std::filesystem::path& journal);

  const std::filesystem::path& path() const { return path_; }
  // Buffered; written out by flush() or when the buffer is full.
  void append(std::string_view line);
  // Hands what was appended to the system, so a crash of Kandrel loses none of it.
  void flush();

 private:
  std::filesystem::path path_;
  std::ofstream file_;
};

}  // namespace kandrel
