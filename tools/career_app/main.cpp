// Stands in for the career application: prepares a program folder with a demo job, then watches
// the drive through the files Kandrel writes and hands out the next job when a tour is finished.
#include <csignal>
#include <chrono>
#include <exception>
#include <iostream>
#include <string>
#include <thread>

#include "career_watch.h"
#include "common/command_line.h"
#include "demo_job.h"

namespace {

// Set by the signal handler and read by the watch loop. A handler may only write a type like this
// one, and volatile makes the loop read it afresh each time.
volatile std::sig_atomic_t stopRequested = 0;

constexpr const char* kUsage =
    "usage: career_app prepare FOLDER [--language CODE] [--baseline N] [--passenger-limit N]\n"
    "       career_app watch FOLDER [--poll-ms N]\n"
    "prepare writes the demo job (job file, Hof file, speed camera, instructions, timetable\n"
    "picture) into FOLDER; watch tells what Kandrel writes there and answers a finished tour with\n"
    "a new job, until it is stopped.\n";

long numberArgument(const char* option, const char* text, long lowest, long highest) {
  return kandrel::tools::wholeNumberOption("career", option, text, lowest, highest, kUsage);
}

// Ends the process with code 2, while failures caught in main give 1. Being noreturn, it lets
// callers go on without a return of their own.
[[noreturn]] void usageError(const std::string& problem) {
  std::cerr << "career: " << problem << "\n" << kUsage;
  std::exit(2);
}

// Takes only the arguments after the folder, read in pairs of option and value. Options left out
// keep the defaults of the settings, and a repeated option overrides the earlier one. Nothing is
// written before all of them are read.
int prepare(const std::filesystem::path& folder, int argc, char** argv) {
  kandrel::tools::DemoJobSettings settings;
  for (int i = 0; i < argc; i += 2) {
    const std::string option = argv[i];
    // Null when the option is the last argument, which keeps the read inside the array.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (option == "--language" && value != nullptr) {
      settings.language = value;
    } else if (option == "--baseline") {
      settings.tourBaseline = static_cast<int>(numberArgument("--baseline", value, 0, 1'000'000));
    } else if (option == "--passenger-limit") {
      settings.passengerLimit =
          static_cast<int>(numberArgument("--passenger-limit", value, 0, 1000));
    } else {
      usageError("unknown option " + option);
    }
  }
  kandrel::tools::prepareDemoFolder(folder, settings);
  std::cout << "career: demo job prepared in " << folder.string() << std::endl;
  return 0;
}

void onStopSignal(int) { stopRequested = 1; }

// Polls until a stop signal sets the flag. An exception from a poll, such as an answer that cannot
// be written, leaves the loop and ends the program through main.
int watch(const std::filesystem::path& folder, int argc, char** argv) {
  std::chrono::milliseconds pollInterval{200};
  for (int i = 0; i < argc; i += 2) {
    const std::string option = argv[i];
    if (option != "--poll-ms") usageError("unknown option " + option);
    pollInterval = std::chrono::milliseconds(
        numberArgument("--poll-ms", i + 1 < argc ? argv[i + 1] : nullptr, 10, 60'000));
  }
  // Checked once before the loop, so a mistyped folder is reported and not watched in vain.
  if (!std::filesystem::is_directory(folder)) usageError("no such folder: " + folder.string());
  struct sigaction action {};
  // Installed before the first poll, so that from then on SIGINT and SIGTERM end the loop in the
  // normal way and not in the middle of writing a file.
  action.sa_handler = onStopSignal;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  kandrel::tools::CareerWatch careerWatch(folder, std::cout);
  std::cout << "career: watching " << folder.string() << std::endl;
  // The flag is looked at only between rounds, so a stop can take effect as late as the end of the
  // current poll and its sleep.
  while (stopRequested == 0) {
    careerWatch.poll();
    std::this_thread::sleep_for(pollInterval);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Tested before the argument count, because --help comes without a folder.
  if (argc >= 2 && std::string(argv[1]) == "--help") {
    std::cout << kUsage;
    return 0;
  }
  if (argc < 3) usageError("a command and a folder are needed");
  const std::string command = argv[1];
  const std::filesystem::path folder = argv[2];
  try {
    // Program name, command and folder are skipped: "watch F --poll-ms 50" has an argc of 5 and
    // hands on the last two.
    if (command == "prepare") return prepare(folder, argc - 3, argv + 3);
    if (command == "watch") return watch(folder, argc - 3, argv + 3);
  } catch (const std::exception& error) {
    std::cerr << "career: " << error.what() << std::endl;
    return 1;
  }
  usageError("unknown command " + command);
}
