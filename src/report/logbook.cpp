/*
 * Gathers the figures of every journal into the logbook page and its table. Figures kept beside a
 * journal spare reading it again as long as the size noted with them equals the journal's present
 * size. Otherwise the journal is read and summarized, and its figures are kept for the next time.
 */
#include "report/logbook.h"

#include <system_error>

#include "common/atomic_file.h"
#include "common/file_bytes.h"
#include "report/journal_writer.h"
#include "report/logbook_page.h"

namespace kandrel {

namespace {

// A size that cannot be read counts as 0.
std::uintmax_t sizeOf(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

}  // namespace

void keepFigures(const std::filesystem::path& journal, const TourSummary& summary,
                 std::uintmax_t journalBytes) {
  try {
    writeLinesAtomically(
        figuresPathOf(journal),
        {figuresText(figuresOf(summary, reportPathOf(journal).filename().string()), journalBytes)});
  } catch (const std::system_error&) {
    // The next logbook takes the figures from the journal again.
  }
}

DriveFigures figuresOfJournal(const std::filesystem::path& journal, EventLog& log) {
  // Taken before the journal is read: if lines are added meanwhile, the kept size is too small and
  // the next rebuild reads the journal again.
  const std::uintmax_t journalBytes = sizeOf(journal);
  if (const auto kept = readFileBytes(figuresPathOf(journal))) {
    if (auto figures = figuresFromText(*kept, journalBytes)) return *figures;
  }
  const TourSummary summary = summarize(readJournal(journal, log));
  keepFigures(journal, summary, journalBytes);
  return figuresOf(summary, reportPathOf(journal).filename().string());
}

std::filesystem::path rebuildLogbook(const std::filesystem::path& programDir, EventLog& log) {
  std::vector<DriveFigures> drives;
  for (const std::filesystem::path& journal : journalsNewestFirst(programDir)) {
    drives.push_back(figuresOfJournal(journal, log));
  }
  const std::filesystem::path logbook = logbookPathOf(programDir);
  std::filesystem::create_directories(logbook.parent_path());
  // Written before the page that links to it; if this throws, the previous page stays in place.
  writeLinesAtomically(reportFolderOf(programDir) / kLogbookTableName, logbookTable(drives));
  writeLinesAtomically(logbook, {logbookPage(drives)});
  return logbook;
}

}  // namespace kandrel
