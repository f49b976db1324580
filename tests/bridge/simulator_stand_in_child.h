#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace kandrel::testing {

// The simulator stand-in (tools/simulator_stand_in) running as a child process, driven through its
// standard input and output. Destroying it kills the process and reaps it.
class SimulatorStandInChild {
 public:
  // Generous: it only ends a run whose stand-in hangs.
  static constexpr std::chrono::seconds kAnswerLimit{10};

  explicit SimulatorStandInChild(const std::filesystem::path& executable);
  SimulatorStandInChild(const SimulatorStandInChild&) = delete;
  SimulatorStandInChild& operator=(const SimulatorStandInChild&) = delete;
  ~SimulatorStandInChild();

  pid_t pid() const { return pid_; }
  // Sends one command and returns its one-line answer; throws when none comes within
  // kAnswerLimit.
  std::string command(const std::string& line);
  // Ends the process like a crash; returns once it has ended, but leaves it unreaped (a zombie)
  // until destruction, as a foreign process may stay for a moment.
  void crash();

 private:
  std::string readLine();
  void endAndReap();

  pid_t pid_ = -1;
  bool crashed_ = false;
  std::FILE* toChild_ = nullptr;
  int fromChild_ = -1;
  std::string unread_;  // what the child wrote after the line last taken
};

}  // namespace kandrel::testing
