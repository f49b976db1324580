#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kandrel::e2e {

// A program the tests start, in its own process group, with its standard output and error going
// to a file. Destroying it ends the whole group (SIGTERM, then SIGKILL), so no test leaves a
// process behind, whatever assertion fails.
class ChildProcess {
 public:
  struct Launch {
    std::vector<std::string> argv;  // argv[0] is the executable's path; no shell is involved
    std::filesystem::path workingFolder = ".";
    std::map<std::string, std::string> environment;  // added to the test's own environment
    std::filesystem::path outputFile;
  };

  explicit ChildProcess(const Launch& launch);
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // The exit code once the process has ended by itself within the timeout (a death by signal
  // gives 128 + the signal number), or nothing while it still runs.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout);

  bool running();

  // Ends the process group the hard way, like a crash: no chance to clean up.
  void kill();

  // Asks politely (SIGTERM), then SIGKILL after a grace period; reaps the process.
  void stop();

  // What the process has written so far.
  std::string output() const;

 private:
  bool reap(bool block);

  pid_t pid_ = -1;
  std::optional<int> exitCode_;
  std::filesystem::path outputFile_;
};

}  // namespace kandrel::e2e
