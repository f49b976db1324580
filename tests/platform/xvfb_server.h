#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

// Tests of the X11 backends run on an X server of their own.
namespace kandrel::testing {

// An X server for this test program alone: Xvfb picks a free display and tells its number.
class XvfbServer {
 public:
  XvfbServer() {
    int numberPipe[2];
    if (::pipe(numberPipe) != 0) return;
    process_ = ::fork();
    if (process_ == 0) {
      ::close(numberPipe[0]);
      const std::string descriptor = std::to_string(numberPipe[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-nolisten", "tcp", "-noreset",
               "-screen", "0", "640x480x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(numberPipe[1]);
    std::string number;
    pollfd wait{numberPipe[0], POLLIN, 0};
    char digit = 0;
    while (::poll(&wait, 1, 10'000) > 0 && ::read(numberPipe[0], &digit, 1) == 1 && digit != '\n') {
      number += digit;
    }
    ::close(numberPipe[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XvfbServer() {
    if (process_ <= 0) return;
    ::kill(process_, SIGTERM);
    // An X server that does not end when asked is killed, which no process can refuse.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (::waitpid(process_, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= limit) {
        ::kill(process_, SIGKILL);
        ::waitpid(process_, nullptr, 0);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  const std::string& display() const { return display_; }

 private:
  pid_t process_ = -1;
  std::string display_;
};

// A test suite on an X server of its own, which DISPLAY names while the suite runs.
class XvfbSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new XvfbServer();
    ASSERT_FALSE(server_->display().empty()) << "Xvfb did not start (scripts/install-deps.sh)";
    ::setenv("DISPLAY", server_->display().c_str(), 1);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static const std::string& display() { return server_->display(); }

 private:
  static inline XvfbServer* server_ = nullptr;
};

}  // namespace kandrel::testing
