/*
 * Supplies a shared log that discards events, and the function that brings any text into one line
 * of bounded length.
 */
#include "common/log/event_log.h"

namespace kandrel {

namespace {

constexpr std::size_t kMaxEventBytes = 2000;
constexpr std::string_view kCutMark = " [...]";

class NoEventLog final : public EventLog {
 public:
  void note(std::string_view) override {}
};

}  // namespace

EventLog& noEventLog() {
  static NoEventLog none;
  return none;
}

std::string oneLogLine(std::string_view event) {
  const bool cut = event.size() > kMaxEventBytes;
  std::string line(event.substr(0, kMaxEventBytes));
  for (char& c : line) {
    // Without the cast, bytes from 0x80 up could be negative and UTF-8 letters would turn into
    // blanks.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  }
  if (cut) line += kCutMark;
  return line;
}

}  // namespace kandrel
