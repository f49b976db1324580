/*
 * Runs a helper program as a child process and talks to it over two pipes, one line out and one
 * line back per command. The constructor returns once the child has sent a line that starts with
 * "ready", and the destructor kills and reaps it.
 */
#include "bridge/fake_simulator_child.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

extern char** environ;

namespace kandrel::testing {

FakeSimulatorChild::FakeSimulatorChild(const std::filesystem::path& executable) {
  int input[2];
  int output[2];
  if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  // The child must not keep the parent's ends: holding the write end of its own input, it would
  // never see that input end.
  posix_spawn_file_actions_addclose(&actions, input[1]);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  const std::string path = executable.string();
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  const int spawned = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // Without closing the child's ends here, readLine() would wait forever after the child has died,
  // since the parent itself would keep the output pipe open.
  close(input[0]);
  close(output[1]);
  toChild_ = fdopen(input[1], "w");
  fromChild_ = fdopen(output[0], "r");
  if (spawned != 0) pid_ = -1;
  if (spawned != 0 || readLine().rfind("ready", 0) != 0) {
    endAndReap();
    throw std::runtime_error("cannot start the fake simulator " + path);
  }
}

FakeSimulatorChild::~FakeSimulatorChild() { endAndReap(); }

void FakeSimulatorChild::endAndReap() {
  if (pid_ > 0) {
    crash();
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (toChild_) std::fclose(toChild_);
  if (fromChild_) std::fclose(fromChild_);
  toChild_ = fromChild_ = nullptr;
}

std::string FakeSimulatorChild::command(const std::string& line) {
  std::fputs((line + "\n").c_str(), toChild_);
  std::fflush(toChild_);
  return readLine();
}

std::string FakeSimulatorChild::readLine() {
  std::string line;
  for (int c = std::fgetc(fromChild_); c != EOF && c != '\n'; c = std::fgetc(fromChild_))
    line.push_back(static_cast<char>(c));
  return line;
}

void FakeSimulatorChild::crash() {
  if (pid_ <= 0 || crashed_) return;
  crashed_ = true;
  ::kill(pid_, SIGKILL);
  siginfo_t ended{};
  // WNOWAIT waits for the end but leaves the child unreaped, so its process id cannot be reused
  // before endAndReap() collects it.
  waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOWAIT);
}

}  // namespace kandrel::testing
