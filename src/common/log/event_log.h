#pragma once

#include <string>
#include <string_view>

namespace kandrel {

// Where the program notes what happened, for whoever helps the driver afterwards: one line per
// event (start, ports, the simulator found and lost, damaged files, messages shown, devices).
// Any thread may note; noting never waits for the disk. Texts are UTF-8 and say no more than the
// program shows anyway.
class EventLog {
 public:
  virtual ~EventLog() = default;
  virtual void note(std::string_view event) = 0;
  // Returns once every line noted before is where the log keeps it (a file: written).
  virtual void flush() {}
};

// A log that keeps nothing: the default of every part that may run without one (tests, tools).
EventLog& noEventLog();

// The event as one line: line breaks and other control characters become blanks, and a very long
// text is cut, so a message or an error text cannot break the log's one-line-per-event form.
std::string oneLogLine(std::string_view event);

}  // namespace kandrel
