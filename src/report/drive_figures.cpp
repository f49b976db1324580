/*
 * Turns a tour's summary into the flat record the logbook shows, and that record into JSON text
 * and back. The text carries the journal's size, and reading gives the figures back only when the
 * caller's size is the same, so stale figures read as nothing. Writer and reader must use the same
 * keys: a missing key makes the whole record unusable, while null stands for an optional figure
 * that is not known.
 */
#include "report/drive_figures.h"

#include <nlohmann/json.hpp>

namespace kandrel {

namespace {

using Json = nlohmann::json;

// No value is written as null, not left out, because numberOrNothing insists on the key.
Json optionalNumber(const std::optional<double>& value) { return value ? Json(*value) : Json(); }

std::optional<double> numberOrNothing(const Json& record, const char* key) {
  // at() throws for a missing key, which figuresFromText turns into nothing; only null gives an
  // empty figure.
  const Json& value = record.at(key);
  if (value.is_null()) return std::nullopt;
  return value.get<double>();
}

}  // namespace

DriveFigures figuresOf(const TourSummary& summary, std::string reportName) {
  // The largest delay can be absent in two ways, no entry or an entry without minutes; both end as
  // no value.
  return DriveFigures{
      .job = summary.job,
      .report = std::move(reportName),
      .drivingSeconds = summary.drivingSeconds,
      .stopsServed = static_cast<int>(summary.stops.size()),
      .withinOneMinute = summary.withinOneMinute,
      .withinThreeMinutes = summary.withinThreeMinutes,
      .largestDelayMinutes =
          summary.largestDelay ? summary.largestDelay->delayMinutes : std::nullopt,
      .collisions = summary.collisions,
      .cameraFlashes = summary.cameraFlashes,
      .ticketsSold = summary.ticketsSold,
  };
}

std::string figuresText(const DriveFigures& figures, std::uintmax_t journalBytes) {
  const Json record{{"journalBytes", journalBytes},
                    {"line", figures.job.line},
                    {"tour", figures.job.tour},
                    {"start", figures.job.startTime},
                    {"language", figures.job.languageCode},
                    {"opened", figures.job.openedAt},
                    {"report", figures.report},
                    {"driving", figures.drivingSeconds},
                    {"stops", figures.stopsServed},
                    {"within1", optionalNumber(figures.withinOneMinute)},
                    {"within3", optionalNumber(figures.withinThreeMinutes)},
                    {"largest", optionalNumber(figures.largestDelayMinutes)},
                    {"collisions", figures.collisions},
                    {"flashes", figures.cameraFlashes},
                    {"tickets", figures.ticketsSold}};
  // An indent of -1 keeps the object on one line. The replace handler puts U+FFFD for invalid
  // UTF-8, where dump would otherwise throw.
  return record.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<DriveFigures> figuresFromText(std::string_view text, std::uintmax_t journalBytes) {
  try {
    const Json record = Json::parse(text);
    // With 900 stored and a journal of 1000 bytes the figures are stale, and the caller gets
    // nothing.
    if (record.at("journalBytes").get<std::uintmax_t>() != journalBytes) return std::nullopt;
    return DriveFigures{
        .job = {record.at("line").get<std::string>(), record.at("tour").get<std::string>(),
                record.at("start").get<std::string>(), record.at("language").get<std::string>(),
                record.at("opened").get<std::string>()},
        .report = record.at("report").get<std::string>(),
        .drivingSeconds = record.at("driving").get<std::int32_t>(),
        .stopsServed = record.at("stops").get<int>(),
        .withinOneMinute = numberOrNothing(record, "within1"),
        .withinThreeMinutes = numberOrNothing(record, "within3"),
        .largestDelayMinutes = numberOrNothing(record, "largest"),
        .collisions = record.at("collisions").get<int>(),
        .cameraFlashes = record.at("flashes").get<int>(),
        .ticketsSold = record.at("tickets").get<int>(),
    };
  } catch (const Json::exception&) {
    // Broken JSON, a missing key and a value of the wrong type all arrive here.
    return std::nullopt;
  }
}

}  // namespace kandrel
