#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/win32/scoped_handle.h"

namespace kandrel::testing {

// The simulator stand-in OMSI.exe (beside this test program) as a child process, driven through
// its standard input and output: one command line in, one reply line out. Another program beside
// it that answers the same way may take its place.
class StandInProcess {
 public:
  // Starts it with the arguments and waits until it reports that it is up; throws when it does
  // not come up.
  explicit StandInProcess(const std::wstring& arguments = {},
                          const std::filesystem::path& program = programPath());
  // Ends it if it still runs.
  ~StandInProcess();
  StandInProcess(const StandInProcess&) = delete;
  StandInProcess& operator=(const StandInProcess&) = delete;

  static std::filesystem::path programPath();
  // A program beside this test program.
  static std::filesystem::path besideTests(const wchar_t* fileName);

  // Sends a command and returns the reply; throws when the stand-in has gone.
  std::string ask(const std::string& command);

  std::uint32_t processId() const { return processId_; }
  std::uint32_t imageBase() const { return imageBase_; }
  bool waitForExit(std::chrono::milliseconds timeout) const;

 private:
  std::string readLine();

  platform::ScopedHandle process_;
  platform::ScopedHandle toStandIn_;
  platform::ScopedHandle fromStandIn_;
  std::uint32_t processId_ = 0;
  std::uint32_t imageBase_ = 0;
};

}  // namespace kandrel::testing
