// Plays the simulator's plugin against Kandrel's feed on 127.0.0.1:4040: sends a scripted tour at
// a steady rate, reads every reply and prints the damages and commands that come back.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "common/command_line.h"
#include "common/demo_route.h"
#include "common/line_connection.h"
#include "reply_flags.h"
#include "tour_script.h"

namespace {

using kandrel::tools::LineConnection;
using namespace std::chrono_literals;

// Written by the signal handler and polled by the connect and drive loops. volatile sig_atomic_t
// is the kind of object a handler may portably write.
volatile std::sig_atomic_t stopRequested = 0;

// What the command line leaves unsaid keeps the values given here. The tour part goes to the
// TourScript as it is, the rest steers the connection and the loop in drive.
struct Options {
  std::string host = "127.0.0.1";
  std::uint16_t port = 4040;
  kandrel::tools::TourSettings tour;
  long lines = 0;  // 0: until stopped
  bool everyReply = false;
  int connectSeconds = 30;
};

constexpr const char* kUsage =
    "usage: plugin_simulator [--port N] [--host ADDRESS] [--rate LINES_PER_SECOND]\n"
    "                        [--lines N] [--collision-line N] [--connect-seconds N] "
    "[--every-reply]\n"
    "                        [--time-lapse N] [--end-at-terminus] [--timetable PICTURE]\n"
    "Sends a scripted tour to Kandrel's plugin feed (default 127.0.0.1:4040, 20 lines/s, endless)\n"
    "and prints the damages and commands of its replies; --every-reply prints each reply.\n"
    "--time-lapse N runs the simulator clock N times as fast; --end-at-terminus drives the route\n"
    "once and stands at its terminus; --timetable names another timetable picture than the demo\n"
    "job's.\n";

// Ends the program on a bad value, so what comes back lies within the bounds. Callers rely on this
// when they narrow the long: a port of at most 65535 fits its 16 bits.
long numberArgument(const char* option, const char* text, long lowest, long highest) {
  return kandrel::tools::wholeNumberOption("plugin", option, text, lowest, highest, kUsage);
}

// Switches without a value are handled first and continue before the index moves on; every option
// after them takes the next argument as its value. When an option is repeated, the last one
// counts.
Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Null when the option is the last argument. numberArgument rejects null itself; the two text
    // options test for it before assigning, since a std::string must not be built from a null
    // pointer.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (option == "--every-reply") {
      options.everyReply = true;
      continue;
    }
    if (option == "--end-at-terminus") {
      options.tour.endAtTerminus = true;
      continue;
    }
    if (option == "--help") {
      std::cout << kUsage;
      std::exit(0);
    }
    // Steps over the value, so that the loop does not read it as the next option.
    ++i;
    if (option == "--port") {
      options.port = static_cast<std::uint16_t>(numberArgument("--port", value, 1, 65535));
    } else if (option == "--host" && value != nullptr) {
      options.host = value;
    } else if (option == "--timetable" && value != nullptr) {
      options.tour.timetablePicture = value;
    } else if (option == "--rate") {
      options.tour.linesPerSecond = static_cast<int>(numberArgument("--rate", value, 1, 1000));
    } else if (option == "--lines") {
      options.lines = numberArgument("--lines", value, 0, 100'000'000);
    } else if (option == "--collision-line") {
      options.tour.collisionLine =
          static_cast<int>(numberArgument("--collision-line", value, 61, 100'000'000));
    } else if (option == "--time-lapse") {
      options.tour.timeLapse = static_cast<int>(numberArgument("--time-lapse", value, 1, 60));
    } else if (option == "--connect-seconds") {
      options.connectSeconds =
          static_cast<int>(numberArgument("--connect-seconds", value, 0, 3600));
    } else {
      std::cerr << "plugin: unknown option " << option << "\n" << kUsage;
      std::exit(2);
    }
  }
  return options;
}

// Kandrel may still be starting: try again until the deadline.
std::optional<LineConnection> connectPatiently(const Options& options) {
  // The deadline is checked after an attempt, so even --connect-seconds 0 tries once.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(options.connectSeconds);
  // Every failed attempt overwrites this, so the message after the loop gives the reason of the
  // last one.
  std::string error;
  for (;;) {
    if (auto connection = LineConnection::connect(options.host, options.port, error))
      return connection;
    // A stop signal also ends the waiting; the caller then gets the same empty result as after the
    // deadline.
    if (stopRequested != 0 || std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(200ms);
  }
  std::cerr << "plugin: cannot connect to " << options.host << ":" << options.port << ": " << error
            << "\n";
  return std::nullopt;
}

// Splits seconds since midnight: 52205 gives 52205 / 3600 = 14, 870 % 60 = 30 and 52205 % 60 = 5,
// hence "14:30:05".
std::string clockText(int seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// Prints what a reply brings, remembering the damages so that only changes are told.
class ReplyReporter {
 public:
  explicit ReplyReporter(bool everyReply) : everyReply_(everyReply) {}

  // Damages are states that come with each reply, so they are told only when the set differs from
  // the last one. Commands are one-shot, so two equal replies in a row mean two commands and both
  // are printed.
  void report(long lineIndex, const kandrel::tools::ReplyFlags& flags) {
    using kandrel::tools::kDamageFlagCount;
    using kandrel::tools::kReplyFlagCount;
    using kandrel::tools::namesOfSetFlags;
    if (everyReply_) {
      const std::string set = namesOfSetFlags(flags, 0, kReplyFlagCount);
      std::cout << "reply " << lineIndex << ": " << (set.empty() ? "-" : set) << std::endl;
    }
    const std::string damages = namesOfSetFlags(flags, 0, kDamageFlagCount);
    if (damages != lastDamages_) {
      std::cout << "plugin: damages now: " << (damages.empty() ? "none" : damages) << std::endl;
      lastDamages_ = damages;
    }
    const std::string commands = namesOfSetFlags(flags, kDamageFlagCount, kReplyFlagCount);
    if (!commands.empty()) std::cout << "plugin: command received: " << commands << std::endl;
  }

 private:
  bool everyReply_;
  // Starts empty, the same text as no damage, so an intact first reply prints nothing and "none"
  // appears only after damages have gone. Comparing joined names is enough because their order is
  // fixed.
  std::string lastDamages_;
};

// Finds events by comparing the moment of this line with that of the line before and keeps no
// state of its own. It therefore has to be called for every index, or a change between two calls
// goes untold.
void tellTourEvents(const kandrel::tools::TourScript& script, long lineIndex) {
  namespace demo = kandrel::tools::demo;
  const auto now = script.momentAt(lineIndex);
  if (now.collision) {
    std::cout << "plugin: " << clockText(now.clockSeconds)
              << " collision at 41.5 km/h (reference 12.5), front right" << std::endl;
  }
  const auto before = script.momentAt(lineIndex > 0 ? lineIndex - 1 : 0);
  if (now.atTerminus && (lineIndex == 0 || !before.atTerminus)) {
    std::cout << "plugin: " << clockText(now.clockSeconds) << " terminus " << demo::kTerminus
              << " reached, the tour is driven" << std::endl;
  }
  if (now.atTerminus || (lineIndex > 0 && now.nextStop == before.nextStop)) return;
  std::cout << "plugin: " << clockText(now.clockSeconds) << " next stop "
            << demo::kStops[now.nextStop] << ", " << now.passengers << " passengers on board"
            << std::endl;
}

// Works in lockstep: one line out, one reply in, then a pause until the next line is due. Returns
// 0 after the requested number of lines or a stop signal, and 3 as soon as an exchange fails.
int drive(LineConnection& connection, const Options& options) {
  const kandrel::tools::TourScript script(options.tour);
  ReplyReporter reporter(options.everyReply);
  // 20 lines/s give 50,000,000 ns. --rate admits nothing below 1, which keeps the divisor from
  // being zero.
  const auto period = std::chrono::nanoseconds(1'000'000'000 / options.tour.linesPerSecond);
  auto due = std::chrono::steady_clock::now();
  for (long lineIndex = 0; options.lines == 0 || lineIndex < options.lines; ++lineIndex) {
    // Checked between exchanges, so the reply to a line already sent is still read and reported.
    if (stopRequested != 0) break;
    // Told before sending, so that a collision stands in the output ahead of the damages its reply
    // brings.
    tellTourEvents(script, lineIndex);
    if (!connection.sendLine(kandrel::tools::joinPluginFields(script.fieldsAt(lineIndex)))) {
      std::cerr << "plugin: Kandrel closed the connection" << std::endl;
      return 3;
    }
    std::string reply;
    switch (connection.readLine(reply, 5s)) {
      case LineConnection::ReadResult::line:
        break;
      case LineConnection::ReadResult::timeout:
        std::cerr << "plugin: no reply within 5 s to line " << lineIndex << std::endl;
        return 3;
      case LineConnection::ReadResult::closed:
        std::cerr << "plugin: Kandrel closed the connection" << std::endl;
        return 3;
      case LineConnection::ReadResult::tooLong:
        std::cerr << "plugin: reply longer than any line should be" << std::endl;
        return 3;
    }
    const auto flags = kandrel::tools::parseReply(reply);
    if (!flags) {
      std::cerr << "plugin: malformed reply to line " << lineIndex << ": " << reply << std::endl;
      return 3;
    }
    reporter.report(lineIndex, *flags);
    // Counted on from the previous due time, not from now, so the time an exchange takes does not
    // add up to a slower rate. If a reply takes 120 ms at a period of 50 ms, the next lines go out
    // without a pause until the schedule is met again.
    due += period;
    std::this_thread::sleep_until(due);
  }
  return 0;
}

// Does no more than set the flag, because printing or closing the connection is not allowed in a
// signal handler.
void onStopSignal(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  const Options options = parseOptions(argc, argv);
  struct sigaction action {};
  action.sa_handler = onStopSignal;  // no SA_RESTART: a pending wait returns at once
  // Installed before connecting, so that a stop during the patient attempts is noticed as well.
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  auto connection = connectPatiently(options);
  // Exit code 1 stands for no connection, apart from 2 for bad options and 3 for a failed
  // exchange.
  if (!connection) return 1;
  std::cout << "plugin: connected to " << options.host << ":" << options.port << ", "
            << options.tour.linesPerSecond << " lines/s" << std::endl;
  return drive(*connection, options);
}
