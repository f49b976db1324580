/*
 * Starts a program as a child process joined by two pipes and talks to it line by line. The
 * constructor succeeds only once the child's first line begins with "ready", so no command goes
 * out earlier. A failed start and the destructor share endAndReap(), which kills through crash()
 * and then collects the exit status. Bytes read past a newline wait in unread_ for the next
 * readLine().
 */
#include "bridge/simulator_stand_in_child.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <utility>

extern char** environ;

namespace kandrel::testing {

SimulatorStandInChild::SimulatorStandInChild(const std::filesystem::path& executable) {
  int input[2];
  int output[2];
  if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  // If the child kept this write end of its own input, it would never see end of file there.
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  const std::string path = executable.string();
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  const int spawned = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held output[1], a dead child would give no end of file and readLine() would
  // wait out its limit.
  close(input[0]);
  close(output[1]);
  toChild_ = fdopen(input[1], "w");
  fromChild_ = output[0];
  if (spawned != 0) pid_ = -1;
  bool ready = false;
  try {
    ready = spawned == 0 && readLine().rfind("ready", 0) == 0;
  } catch (const std::runtime_error&) {  // no answer: ended below like any failed start
  }
  if (!ready) {
    // No destructor runs for an object whose constructor throws.
    endAndReap();
    throw std::runtime_error("cannot start the fake simulator " + path);
  }
}

SimulatorStandInChild::~SimulatorStandInChild() { endAndReap(); }

void SimulatorStandInChild::endAndReap() {
  if (pid_ > 0) {
    crash();
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (toChild_) std::fclose(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
  toChild_ = nullptr;
  fromChild_ = -1;
}

std::string SimulatorStandInChild::command(const std::string& line) {
  std::fputs((line + "\n").c_str(), toChild_);
  std::fflush(toChild_);
  return readLine();
}

std::string SimulatorStandInChild::readLine() {
  // One deadline covers the whole line, so a child that trickles bytes cannot extend it.
  const auto deadline = std::chrono::steady_clock::now() + kAnswerLimit;
  while (unread_.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd wait{fromChild_, POLLIN, 0};
    // A negative timeout would make poll() wait forever, hence the check before it.
    if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0)
      throw std::runtime_error("the fake simulator gave no answer within " +
                               std::to_string(kAnswerLimit.count()) + " s");
    char chunk[256];
    const ssize_t count = read(fromChild_, chunk, sizeof chunk);
    if (count <= 0) return std::exchange(unread_, {});  // the child has ended
    unread_.append(chunk, static_cast<std::size_t>(count));
  }
  const std::size_t end = unread_.find('\n');
  std::string line = unread_.substr(0, end);
  unread_.erase(0, end + 1);
  return line;
}

void SimulatorStandInChild::crash() {
  if (pid_ <= 0 || crashed_) return;
  crashed_ = true;
  ::kill(pid_, SIGKILL);
  // WNOWAIT leaves the exit status for waitpid() in endAndReap(), and the pid cannot be reused
  // until then.
  siginfo_t ended{};
  waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOWAIT);
}

}  // namespace kandrel::testing
