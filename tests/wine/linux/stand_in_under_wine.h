#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace kandrel::testing {

// The Windows simulator stand-in OMSI.exe running under Wine as a child of this test, driven
// through its standard input and output: one command line in, one reply line out.
class StandInUnderWine {
 public:
  // Starts it with the arguments and waits until it reports that it is up; throws when it does
  // not come up. `program` is another build of the stand-in (the 32-bit one); by default the
  // 64-bit one.
  explicit StandInUnderWine(const std::vector<std::string>& arguments = {},
                            const std::string& program = KANDREL_STAND_IN_PROGRAM);
  // Ends it if it still runs, and reaps it.
  ~StandInUnderWine();
  StandInUnderWine(const StandInUnderWine&) = delete;
  StandInUnderWine& operator=(const StandInUnderWine&) = delete;

  // Sends a command and returns the reply; throws when the stand-in has gone.
  std::string ask(const std::string& command);

  pid_t processId() const { return processId_; }
  unsigned long imageBase() const { return imageBase_; }
  // Waits for its end and reaps it.
  bool waitForExit(std::chrono::milliseconds timeout);

 private:
  std::string readLine();

  pid_t processId_ = -1;
  int toStandIn_ = -1;
  int fromStandIn_ = -1;
  unsigned long imageBase_ = 0;
};

}  // namespace kandrel::testing
