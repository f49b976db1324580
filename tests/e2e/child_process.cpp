/*
 * Starts a program with fork and execve in a process group of its own and follows it until it
 * ends. Waiting, polling and killing all go through reap(), the one place that calls waitpid and
 * stores the exit code. Signals go to the negative process id, which reaches the whole group.
 */
#include "e2e/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kandrel::e2e {

// A start that fails after fork does not throw; it shows as exit code 126 when the preparation
// failed and 127 when execve did.
ChildProcess::ChildProcess(const Launch& launch) : outputFile_(launch.outputFile) {
  if (launch.argv.empty()) throw std::invalid_argument("no program to start");
  // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
  std::vector<char*> argv;
  for (const auto& argument : launch.argv) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environmentTexts;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const auto name = text.substr(0, text.find('='));
    // Names that the launch sets are left out here, so each of them appears once, with the
    // launch's value.
    if (launch.environment.count(name) == 0) environmentTexts.push_back(text);
  }
  for (const auto& [name, value] : launch.environment)
    environmentTexts.push_back(name + "=" + value);
  std::vector<char*> environment;
  // Pointers are taken only once the list is complete, since a growing vector moves its strings.
  for (auto& text : environmentTexts) environment.push_back(text.data());
  environment.push_back(nullptr);
  const std::string folder = launch.workingFolder.string();
  const std::string output = launch.outputFile.string();

  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    setpgid(0, 0);
    // Should the test process die without its destructors, the child dies with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl took effect would send no signal any more; the changed
    // parent id reveals it.
    if (getppid() != parent) _exit(126);
    const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int nothing = open("/dev/null", O_RDONLY);
    if (file < 0 || nothing < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(nothing, STDIN_FILENO);
    dup2(file, STDOUT_FILENO);
    dup2(file, STDERR_FILENO);
    close_range(3, ~0u, 0);  // pipes of other children stay theirs
    execve(argv[0], argv.data(), environment.data());
    _exit(127);
  }
  setpgid(pid_, pid_);  // also from here, so the group exists before anyone signals it
}

ChildProcess::~ChildProcess() { stop(); }

// waitpid hands out an ended child's status once, so it is kept and later calls answer from it. A
// death by SIGKILL gives 128 + 9 = 137.
bool ChildProcess::reap(bool block) {
  if (exitCode_) return true;
  int status = 0;
  pid_t result;
  do {
    result = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (result < 0 && errno == EINTR);
  if (result != pid_) return false;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

// Looks every 20 ms, and at least once even with a timeout of zero.
std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!reap(false)) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return exitCode_;
}

bool ChildProcess::running() { return !reap(false); }

void ChildProcess::kill() {
  ::kill(-pid_, SIGKILL);
  reap(true);
}

// Also runs from the destructor after an earlier kill() or stop(); the stored exit code then skips
// the waiting.
void ChildProcess::stop() {
  if (!reap(false)) {
    ::kill(-pid_, SIGTERM);
    if (!waitForExit(std::chrono::seconds(3))) ::kill(-pid_, SIGKILL);
    reap(true);
  }
  ::kill(-pid_, SIGKILL);  // whatever the process itself started
}

// A file that cannot be opened gives an empty string.
std::string ChildProcess::output() const {
  std::ifstream in(outputFile_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kandrel::e2e
