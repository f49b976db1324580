/*
 * Translates journal records to JSON lines and back. The key "k" tells what a line holds: "job",
 * "s" for a sample, or a name from the mark table, and addJournalLine chooses by it where the
 * record goes. Writer and reader share the short keys, so a key changed in a journalLine overload
 * must change in addJournalLine too. Flags, texts and delays that are unset are left out of the
 * line and get their defaults back on reading.
 */
#include "report/tour_journal.h"

#include <array>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace kandrel {

namespace {

using Json = nlohmann::json;

// Used in both directions. The names stand in journals on disk, so renaming one makes older lines
// unreadable. A new kind needs a row here, or nameOf throws, and its name must not be "job" or
// "s", which the reader tests first.
constexpr std::array<std::pair<TourMark::Kind, std::string_view>, 10> kMarkNames{{
    {TourMark::Kind::stopReached, "stop"},
    {TourMark::Kind::collision, "collision"},
    {TourMark::Kind::cameraFlash, "flash"},
    {TourMark::Kind::commandSold, "sold"},
    {TourMark::Kind::pluginSilent, "silent"},
    {TourMark::Kind::pluginBack, "back"},
    {TourMark::Kind::resumed, "resumed"},
    {TourMark::Kind::finished, "finished"},
    {TourMark::Kind::ended, "ended"},
    {TourMark::Kind::interrupted, "interrupted"},
}};

std::string_view nameOf(TourMark::Kind kind) {
  for (const auto& [known, name] : kMarkNames) {
    if (known == kind) return name;
  }
  throw std::logic_error("mark kind without a name");
}

std::optional<TourMark::Kind> markKindNamed(std::string_view name) {
  for (const auto& [kind, known] : kMarkNames) {
    if (known == name) return kind;
  }
  // No exception here: addJournalLine decides what an unknown name means.
  return std::nullopt;
}

// Indent -1 keeps the record on one line, as the journal needs. The replace handler puts U+FFFD
// for invalid UTF-8, where the default handler would throw.
std::string dumped(const Json& record) {
  return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// A missing "d" means an unknown delay, which is different from a delay of 0.
void putDelay(Json& record, const std::optional<double>& delay) {
  if (delay) record["d"] = *delay;
}

std::optional<double> delayOf(const Json& record) {
  if (!record.contains("d")) return std::nullopt;
  return record.at("d").get<double>();
}

// The fallback covers a missing key alone; a key with a value of the wrong type still throws.
template <class Value>
Value valueOr(const Json& record, const char* key, Value fallback) {
  return record.contains(key) ? record.at(key).get<Value>() : fallback;
}

}  // namespace

std::string journalLine(const JobHeader& job) {
  return dumped(Json{{"k", "job"},
                     {"line", job.line},
                     {"tour", job.tour},
                     {"start", job.startTime},
                     {"language", job.languageCode},
                     {"opened", job.openedAt}});
}

std::string journalLine(const TourSample& sample) {
  Json record{{"k", "s"},
              {"c", sample.clock},
              {"v", sample.speedKmh},
              {"p", sample.passengers},
              {"n", sample.nextStop}};
  putDelay(record, sample.delayMinutes);
  // Written just when true; the reader takes a missing flag as false.
  if (sample.stopRequested) record["r"] = true;
  if (sample.doorsOpen) record["o"] = true;
  return dumped(record);
}

std::string journalLine(const TourMark& mark) {
  Json record{{"k", nameOf(mark.kind)}, {"c", mark.clock}};
  if (!mark.text.empty()) record["t"] = mark.text;
  if (!mark.words.empty()) record["w"] = mark.words;
  putDelay(record, mark.delayMinutes);
  // Other kinds carry no speeds and read back as 0.0.
  if (mark.kind == TourMark::Kind::cameraFlash) {
    record["v"] = mark.speedKmh;
    record["l"] = mark.limitKmh;
  }
  return dumped(record);
}

void addJournalLine(std::string_view line, TourJournal& journal) {
  try {
    const Json record = Json::parse(line);
    const std::string kind = record.at("k").get<std::string>();
    if (kind == "job") {
      // The header is built completely before it is assigned, and samples and marks likewise
      // before they are appended, so a bad field throws while the journal is still untouched. A
      // second job line would replace the first.
      journal.job =
          JobHeader{record.at("line").get<std::string>(), record.at("tour").get<std::string>(),
                    record.at("start").get<std::string>(), record.at("language").get<std::string>(),
                    record.at("opened").get<std::string>()};
    } else if (kind == "s") {
      journal.samples.push_back(TourSample{
          record.at("c").get<std::int32_t>(), delayOf(record), record.at("v").get<double>(),
          record.at("p").get<std::int32_t>(), record.at("n").get<std::string>(),
          valueOr(record, "r", false), valueOr(record, "o", false)});
    } else if (const auto markKind = markKindNamed(kind)) {
      journal.marks.push_back(TourMark{
          *markKind, record.at("c").get<std::int32_t>(), valueOr(record, "t", std::string()),
          valueOr(record, "w", std::vector<std::string>()), delayOf(record),
          valueOr(record, "v", 0.0), valueOr(record, "l", 0.0)});
    } else {
      // Not a Json::exception, so it passes the handler below and reaches the caller as it is.
      throw std::invalid_argument("unknown record kind");
    }
  } catch (const Json::exception& failure) {
    throw std::invalid_argument(failure.what());
  }
}

}  // namespace kandrel
