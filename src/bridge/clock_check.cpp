#include "bridge/clock_check.h"

#include "common/exchange/exchange_files.h"
#include "common/number_text.h"

namespace kandrel {

ClockCheck::ClockCheck(const LiveValueStore& store, UserInterface& ui,
                       ResetClockText resetClockText, std::filesystem::path programDir)
    : store_(store),
      notice_(ui),
      resetClockText_(std::move(resetClockText)),
      programDir_(std::move(programDir)) {}

void ClockCheck::check() {
  const std::string clockText = store_.get(slot::simTimeSeconds);
  if (clockText.empty()) return;
  const auto now = parseWholeNumber(clockText);
  if (!now || *now < 0 || *now >= kSecondsPerDay) return;
  // 0 means no clock accepted yet, so a first clock of 0 is taken as the start value again.
  if (lastClockSeconds_ == 0) lastClockSeconds_ = *now;

  if (*now<lastClockSeconds_&& * now> kNewDaySeconds) {
    if (!notice_.open()) notice_.raise(resetClockText_(secondsToClockText(lastClockSeconds_)));
    exchange::writeMarker(programDir_, exchange::kClockSetBackMarker);
    return;
  }
  lastClockSeconds_ = *now;
  std::error_code ignored;  // a marker that cannot be deleted now is deleted at the next check
  std::filesystem::remove(exchange::exchangePath(programDir_, exchange::kClockSetBackMarker),
                          ignored);
}

}  // namespace kandrel
