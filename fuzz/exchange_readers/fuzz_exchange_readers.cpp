// Every exchange file reader takes any bytes without failing, and what it returns keeps its rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/exchange/exchange_files.h"
#include "common/number_text.h"

namespace {

// Aborting, unlike assert, also works in builds with NDEBUG, and the fuzzer records it as a crash
// with the input that led to it.
void require(bool condition) {
  if (!condition) std::abort();
}

// An absent value passes, and both ends of the range are allowed.
void withinRange(const std::optional<std::int32_t>& value,
                 const kandrel::exchange::IntRange& range) {
  require(!value || (*value >= range.lowest && *value <= range.highest));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kandrel::exchange;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const JobFile job = parseJobFile(bytes);
  // With fewer than two lines the language code must come out as "deu"; from two lines on, any
  // code is accepted.
  require(job.lines.size() >= 2 || job.languageCode == "deu");
  // The baseline must be missing at ten lines and present at eleven, so this checks both
  // directions.
  require(job.tourBaseline.isMissing() == (job.lines.size() <= 10));
  (void)parseNewJobRequest(bytes);
  (void)parseNewBaseline(bytes);
  for (const std::string& name : parseDamageNames(bytes)) require(!name.empty());
  (void)parseBusData(bytes);

  // The parser and the checks below share this one object, so they cannot disagree about the
  // limits.
  const SettingsRanges ranges;
  const LoadedSettings settings = parseSettings(bytes, ranges);
  withinRange(settings.transparency, ranges.transparency);
  withinRange(settings.updateRate, ranges.updateRate);
  withinRange(settings.horizontalOffset, ranges.horizontalOffset);
  withinRange(settings.top, ranges.top);

  require(parseDriverRecordSave(bytes).values.size() <= kDriverRecordValueCount);
  (void)kandrel::ParseFloatTolerant(bytes);
  (void)kandrel::parseWholeNumber(bytes);
  return 0;
}
