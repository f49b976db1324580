#include "wine/linux/stand_in_under_wine.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace kandrel::testing {
namespace {

struct Pipe {
  int readEnd = -1;
  int writeEnd = -1;
};

Pipe makePipe() {
  int ends[2];
  // O_CLOEXEC keeps the child from inheriting our pipe ends; the dup2 copies lose the flag and
  // stay open. A child holding the write end of its own input would never see that input end.
  if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  return {ends[0], ends[1]};
}

}  // namespace

StandInUnderWine::StandInUnderWine(const std::vector<std::string>& arguments,
                                   const std::string& program) {
  const Pipe input = makePipe();
  const Pipe output = makePipe();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input.readEnd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output.writeEnd, STDOUT_FILENO);
  const std::string runInWine = KANDREL_RUN_IN_WINE;
  std::vector<char*> argv{const_cast<char*>(runInWine.c_str()), const_cast<char*>(program.c_str())};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const int spawned =
      posix_spawn(&processId_, runInWine.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copies. If ours of the output stayed open, readLine() would wait forever
  // after the child's end.
  close(input.readEnd);
  close(output.writeEnd);
  toStandIn_ = input.writeEnd;
  fromStandIn_ = output.readEnd;
  if (spawned != 0) throw std::runtime_error("cannot start " + runInWine);

  const std::string ready = readLine();
  if (ready.rfind("ready ", 0) != 0)
    throw std::runtime_error("the stand-in did not come up: " + ready);
  // The text after the six characters of "ready " is read as hexadecimal.
  imageBase_ = std::stoul(ready.substr(6), nullptr, 16);
}

StandInUnderWine::~StandInUnderWine() {
  close(toStandIn_);  // the end of its input ends it
  close(fromStandIn_);
  if (!waitForExit(std::chrono::seconds(10))) {
    kill(processId_, SIGKILL);
    waitpid(processId_, nullptr, 0);
  }
}

std::string StandInUnderWine::ask(const std::string& command) {
  const std::string line = command + "\n";
  if (write(toStandIn_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    throw std::runtime_error("the stand-in is gone");
  return readLine();
}

bool StandInUnderWine::waitForExit(std::chrono::milliseconds timeout) {
  if (processId_ <= 0) return true;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  do {
    if (waitpid(processId_, nullptr, WNOHANG) == processId_) {
      // A reaped process id may be reused by the system, so it is forgotten, and later calls
      // return true at once.
      processId_ = -1;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

std::string StandInUnderWine::readLine() {
  std::string line;
  char byte = 0;
  while (read(fromStandIn_, &byte, 1) == 1 && byte != '\n') {
    if (byte != '\r') line += byte;
  }
  // An empty reply ended by a newline is valid; an empty one without it means the output has
  // closed.
  if (line.empty() && byte != '\n') throw std::runtime_error("the stand-in is gone");
  return line;
}

}  // namespace kandrel::testing
