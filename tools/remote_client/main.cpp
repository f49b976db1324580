// Plays a remote display device against Kandrel's port 4042: sends commands and prints the
// replies. Commands come from the arguments, or else line by line from standard input (with a
// prompt when that is a terminal). Unknown commands and "ibisCodes" get no reply, so every
// command waits at most the reply timeout.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/line_connection.h"

namespace {

using kandrel::tools::LineConnection;

constexpr const char* kUsage =
    "usage: remote_client [--host ADDRESS] [--port N] [--timeout-ms N] [COMMAND...]\n"
    "Sends each COMMAND (or each line of standard input) to Kandrel's remote display port\n"
    "(default 127.0.0.1:4042) and prints the reply, or \"(no reply)\" after the timeout (1500 "
    "ms).\n"
    "Examples: remote_client infosMainAnzeige ticket1 Uhrzeit\n";

struct Options {
  std::string host = "127.0.0.1";
  std::uint16_t port = 4042;
  std::chrono::milliseconds timeout{1500};
  // Empty when the arguments name no command; main then takes commands from standard input.
  std::vector<std::string> commands;
};

long numberArgument(const char* option, const char* text, long lowest, long highest) {
  return kandrel::tools::wholeNumberOption("remote", option, text, lowest, highest, kUsage);
}

// Options must come first: parsing stops at the first argument without a leading "--", and
// everything from there on is a command. "--port 4050 ticket1 --host x" therefore gives the
// commands "ticket1", "--host" and "x".
Options parseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string option = argv[i];
    // Null when the option is the last argument.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (option == "--help") {
      std::cout << kUsage;
      std::exit(0);
    }
    // Lets a command that itself begins with "--" be sent.
    if (option == "--") {
      ++i;
      break;
    }
    if (option.rfind("--", 0) != 0) break;
    // Moves on to the option's value; the loop's own step then passes that value. With "--port
    // 4050 ticket1", i goes from 1 to 2 to 3.
    ++i;
    if (option == "--host" && value != nullptr) {
      options.host = value;
    } else if (option == "--port") {
      // The upper limit is the largest value the 16-bit port field can hold.
      options.port = static_cast<std::uint16_t>(numberArgument("--port", value, 1, 65535));
    } else if (option == "--timeout-ms") {
      options.timeout =
          std::chrono::milliseconds(numberArgument("--timeout-ms", value, 1, 600'000));
    } else {
      std::cerr << "remote: unknown option " << option << "\n" << kUsage;
      std::exit(2);
    }
  }
  options.commands.assign(argv + i, argv + argc);
  return options;
}

// Sends one command and prints its reply; false when the connection is gone.
bool ask(LineConnection& connection, const std::string& command,
         std::chrono::milliseconds timeout) {
  if (!connection.sendLine(command)) {
    std::cerr << "remote: Kandrel closed the connection" << std::endl;
    return false;
  }
  std::string reply;
  switch (connection.readLine(reply, timeout)) {
    case LineConnection::ReadResult::line:
      std::cout << command << " -> " << reply << std::endl;
      return true;
    // Silence counts as success, so the commands that follow are still sent.
    case LineConnection::ReadResult::timeout:
      std::cout << command << " -> (no reply)" << std::endl;
      return true;
    case LineConnection::ReadResult::closed:
      std::cerr << "remote: Kandrel closed the connection" << std::endl;
      return false;
    case LineConnection::ReadResult::tooLong:
      std::cerr << "remote: reply longer than any line should be" << std::endl;
      return false;
  }
  // Each case above returns, so this serves a value outside the listed ones and gives every path a
  // result.
  return false;
}

}  // namespace

// The exit code is 0 when all commands were sent, 1 when no connection was made and 3 when ask
// gave up on it. parseOptions ends the program itself, with 2 for an unknown option.
int main(int argc, char** argv) {
  const Options options = parseOptions(argc, argv);
  std::string error;
  auto connection = LineConnection::connect(options.host, options.port, error);
  if (!connection) {
    std::cerr << "remote: cannot connect to " << options.host << ":" << options.port << ": "
              << error << std::endl;
    return 1;
  }
  for (const auto& command : options.commands) {
    if (!ask(*connection, command, options.timeout)) return 3;
  }
  if (!options.commands.empty()) return 0;

  const bool interactive = isatty(STDIN_FILENO) != 0;
  std::string command;
  for (;;) {
    // The prompt has no line end, so it needs the flush to show before the program waits for
    // input.
    if (interactive) std::cout << "> " << std::flush;
    if (!std::getline(std::cin, command)) break;
    // getline removes just the newline, so text with Windows line ends would otherwise send a
    // carriage return as part of the command.
    if (!command.empty() && command.back() == '\r') command.pop_back();
    if (!ask(*connection, command, options.timeout)) return 3;
  }
  return 0;
}
