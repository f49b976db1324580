/*
 * Reads the job, a new job request and a new tour baseline from the career application's files.
 * Each is split into plain lines whose fields are picked by index, so a short file gives absent
 * fields instead of failing. Reading leaves the job and baseline files in place, while the request
 * goes through the MarkerTaker.
 */
#include "common/exchange/exchange_files.h"

#include "common/exchange/marker_taker.h"
#include "common/file_bytes.h"
#include "common/plain_lines.h"
#include "common/text_file.h"

namespace kandrel::exchange {
namespace {

constexpr std::string_view kGermanLanguageCode = "deu";

std::optional<std::string> lineAt(const std::vector<std::string>& lines, std::size_t index) {
  if (index >= lines.size()) return std::nullopt;
  return lines[index];
}

// With firstIndex 4, a job file of 6 lines gives line and tour but no start time. An empty line
// still counts as present and gives an empty string.
JobSchedule scheduleFrom(const std::vector<std::string>& lines, std::size_t firstIndex) {
  return {lineAt(lines, firstIndex), lineAt(lines, firstIndex + 1), lineAt(lines, firstIndex + 2)};
}

}  // namespace

JobFile parseJobFile(std::string_view bytes) {
  JobFile job;
  job.lines = splitPlainLines(bytes);
  // The Hof file name alone is read with the encoding rules of text files.
  job.hofFile = decodeTextLines(bytes).front();
  job.languageCode = job.lines.size() < 2 ? std::string(kGermanLanguageCode) : job.lines[1];
  job.passengerLimit = WholeNumberLine::at(job.lines, 2);
  job.jobKind = WholeNumberLine::at(job.lines, 3);
  job.schedule = scheduleFrom(job.lines, 4);
  job.tourBaseline = WholeNumberLine::at(job.lines, 10);
  return job;
}

std::optional<JobFile> readJobFile(const std::filesystem::path& programDir) {
  const std::optional<std::string> bytes = readFileBytes(exchangePath(programDir, kJobFile));
  if (!bytes) return std::nullopt;
  return parseJobFile(*bytes);
}

JobSchedule parseNewJobRequest(std::string_view bytes) {
  return scheduleFrom(splitPlainLines(bytes), 0);
}

std::optional<JobSchedule> takeNewJobRequest(MarkerTaker& taker) {
  const std::optional<std::string> bytes = taker.takeFile(kNewJobRequest);
  if (!bytes) return std::nullopt;
  return parseNewJobRequest(*bytes);
}

WholeNumberLine parseNewBaseline(std::string_view bytes) {
  return WholeNumberLine::at(splitPlainLines(bytes), 0);
}

std::optional<WholeNumberLine> readNewBaselineFile(const std::filesystem::path& programDir) {
  const std::optional<std::string> bytes =
      readFileBytes(exchangePath(programDir, kNewBaselineFile));
  if (!bytes) return std::nullopt;
  return parseNewBaseline(*bytes);
}

}  // namespace kandrel::exchange
