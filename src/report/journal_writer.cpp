/*
 * Names, finds, reads and appends to the journals in the reports folder. A journal's name starts
 * with the moment it was opened, so the newest one is found by comparing names, without opening a
 * file; a drive's report and figures take the journal's path with another extension. Journals are
 * lines ended by '\n': JournalWriter appends them, and readJournal splits them again and hands
 * each to addJournalLine. Appended lines may wait in the stream's buffer until flush(), which is
 * also where a failed write is reported.
 */
#include "report/journal_writer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <system_error>

#include "common/file_bytes.h"

namespace kandrel {

namespace {

// Counted in bytes and applied to line and tour separately, which bounds the length of the file
// name.
constexpr std::size_t kMaxNamePart = 24;

// Cuts first, then replaces byte by byte: "U 7/8" becomes "U_7_8". An empty text stays empty.
std::string namePart(std::string_view text) {
  std::string part(text.substr(0, kMaxNamePart));
  for (char& c : part) {
    const bool kept =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!kept) c = '_';
  }
  return part;
}

// A missing, unreadable or empty journal counts as ended, so the writer does not begin a new one
// with a blank line.
bool endsWithLineEnd(const std::filesystem::path& journal) {
  const std::optional<std::string> bytes = readFileBytes(journal);
  return !bytes || bytes->empty() || bytes->back() == '\n';
}

// Names begin with the moment, so the greatest name is the newest file. The logbook shares the
// reports' extension but is none of them.
std::optional<std::filesystem::path> newestWithExtension(const std::filesystem::path& folder,
                                                         std::string_view extension) {
  // With the error code, a folder that cannot be opened gives an empty range instead of an
  // exception, and the result stays empty.
  std::error_code error;
  std::optional<std::filesystem::path> newest;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path& path = entry.path();
    // Without the name check "index.html" would win among the reports, since 'i' sorts after the
    // digits their names begin with.
    if (path.extension() != extension || path.filename() == kLogbookName) continue;
    if (!newest || path.filename() > newest->filename()) newest = path;
  }
  return newest;
}

}  // namespace

std::filesystem::path reportFolderOf(const std::filesystem::path& programDir) {
  return programDir / kReportFolder;
}

// Only picks the path; the file comes into being when a JournalWriter opens it, and until then a
// second call may return the same path.
std::filesystem::path newJournalPath(const std::filesystem::path& programDir, const JobHeader& job,
                                     const std::tm& opened) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &opened);
  const std::string name = std::string(stamp) + "_" + namePart(job.line) + "_" + namePart(job.tour);
  std::filesystem::path path = reportFolderOf(programDir) / (name + std::string(kJournalExtension));
  std::error_code error;
  // Each round builds the name from the original one, so the third is "..._3" and not "..._2_3". A
  // failing exists() returns false and ends the search.
  for (int copy = 2; std::filesystem::exists(path, error); ++copy) {
    path.replace_filename(name + "_" + std::to_string(copy) + std::string(kJournalExtension));
  }
  return path;
}

std::optional<std::filesystem::path> latestJournal(const std::filesystem::path& programDir) {
  return newestWithExtension(reportFolderOf(programDir), kJournalExtension);
}

std::optional<std::filesystem::path> latestReport(const std::filesystem::path& programDir) {
  return newestWithExtension(reportFolderOf(programDir), kReportExtension);
}

std::filesystem::path reportPathOf(const std::filesystem::path& journal) {
  std::filesystem::path report = journal;
  return report.replace_extension(kReportExtension);
}

std::filesystem::path figuresPathOf(const std::filesystem::path& journal) {
  std::filesystem::path figures = journal;
  return figures.replace_extension(kFiguresExtension);
}

std::filesystem::path logbookPathOf(const std::filesystem::path& programDir) {
  return reportFolderOf(programDir) / kLogbookName;
}

std::optional<std::string> reportsPage(const std::filesystem::path& programDir,
                                       std::string_view name) {
  // The name is joined to a folder path, so it must be a single component: the allowed characters
  // exclude slashes, backslashes and colons, and the ban on a leading dot excludes "..".
  const bool plainName = !name.empty() && name.front() != '.' && name.ends_with(kReportExtension) &&
                         std::all_of(name.begin(), name.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                  (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
                         });
  if (!plainName) return std::nullopt;
  return readFileBytes(reportFolderOf(programDir) / name);
}

std::vector<std::filesystem::path> journalsNewestFirst(const std::filesystem::path& programDir) {
  std::vector<std::filesystem::path> journals;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(reportFolderOf(programDir), error)) {
    if (entry.path().extension() == kJournalExtension) journals.push_back(entry.path());
  }
  std::sort(journals.begin(), journals.end(),
            [](const auto& a, const auto& b) { return a.filename() > b.filename(); });
  return journals;
}

TourJournal readJournal(const std::filesystem::path& journal, EventLog& log) {
  TourJournal result;
  const std::string bytes = readFileBytes(journal).value_or(std::string());
  std::string_view rest = bytes;
  std::size_t lineNumber = 0;
  while (!rest.empty()) {
    // Without a further '\n' find() gives npos, which min() turns into the rest's length, so an
    // unended last line is still read. The clamp two lines below keeps remove_prefix within the
    // text in that case.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    ++lineNumber;
    try {
      // Only invalid_argument marks a damaged line; any other exception ends the reading.
      addJournalLine(line, result);
    } catch (const std::invalid_argument&) {
      log.note("Tour journal " + journal.filename().string() + ": line " +
               std::to_string(lineNumber) + " is damaged and was skipped");
    }
  }
  return result;
}

JournalWriter::JournalWriter(const std::filesystem::path& journal) : path_(journal) {
  std::filesystem::create_directories(journal.parent_path());
  const bool cutLine = !endsWithLineEnd(journal);
  // Binary mode keeps '\n' a single byte on Windows; in text mode it would become "\r\n", and
  // readJournal, which splits at '\n' only, would leave the '\r' on each line.
  file_.open(journal, std::ios::binary | std::ios::app);
  if (!file_) {
    throw std::system_error(std::make_error_code(std::errc::io_error),
                            "cannot open " + journal.filename().string());
  }
  if (cutLine) file_.put('\n');
}

// Does not check the stream: its error state persists, so flush() still sees a write that failed
// here.
void JournalWriter::append(std::string_view line) {
  file_.write(line.data(), static_cast<std::streamsize>(line.size()));
  file_.put('\n');
}

void JournalWriter::flush() {
  file_.flush();
  if (!file_) {
    // Cleared before throwing, because a stream in an error state ignores further writes; this way
    // later lines are tried again.
    file_.clear();
    throw std::system_error(std::make_error_code(std::errc::io_error),
                            "cannot write " + path_.filename().string());
  }
}

}  // namespace kandrel
