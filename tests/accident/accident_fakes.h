/*
 * Fakes for testing the accident code without real windows, timers or chance. A test scripts the
 * draws or presets the flag, runs the code, and then reads the public members to see what it did.
 */
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "accident/accident_notice_flag.h"
#include "accident/accident_window_hooks.h"
#include "accident/percent_draw.h"
#include "support/fake_user_interface.h"

namespace kandrel::testing {

// Hands out the scripted numbers in order and counts the draws; running out is a test failure.
class ScriptedPercentDraw final : public PercentDraw {
 public:
  // With no numbers given, the very first draw fails the test, which suits a test that expects
  // none.
  explicit ScriptedPercentDraw(std::deque<int> numbers = {}) : numbers_(std::move(numbers)) {}
  int draw() override {
    // Counted before the check, so draws beyond the script count too: with {10, 90} the third call
    // fails the test, returns 0 and leaves drawCount at 3.
    ++drawCount;
    if (numbers_.empty()) {
      ADD_FAILURE() << "more draws than scripted";
      return 0;
    }
    const int number = numbers_.front();
    numbers_.pop_front();
    return number;
  }
  int drawCount = 0;

 private:
  std::deque<int> numbers_;
};

// Writes every call into one log, so a test can check what happened and in which order.
class RecordingWindow final : public AccidentWindowHooks {
 public:
  // Tests compare these words exactly; starting the evaluation timer logs "start evaluation".
  void startTimer(AccidentTimer timer) override { log.push_back("start " + name(timer)); }
  void stopTimer(AccidentTimer timer) override { log.push_back("stop " + name(timer)); }
  void showDamageLine(const std::string& text) override { log.push_back("line " + text); }
  void releaseDamageLine() override { log.push_back("release line"); }
  void focusSimulator() override { log.push_back("focus simulator"); }
  void showFlash() override { log.push_back("flash"); }
  void endProgram() override { log.push_back("end program"); }
  void reportStuckFile(const std::filesystem::path& file) override {
    // Only the file name is logged, so the entry does not depend on the folder a test works in.
    log.push_back("stuck " + file.filename().string());
  }

  std::vector<std::string> log;

 private:
  static std::string name(AccidentTimer timer) {
    switch (timer) {
      case AccidentTimer::evaluation:
        return "evaluation";
      case AccidentTimer::flagRefresh:
        return "flagRefresh";
      case AccidentTimer::damageLineRelease:
        return "damageLineRelease";
      case AccidentTimer::afterAccidentHold:
        return "afterAccidentHold";
    }
    // Reached only by a value outside the cases above; a timer added to the enumeration needs its
    // own case or is logged as "?".
    return "?";
  }
};

class PlainNoticeFlag final : public AccidentNoticeFlag {
 public:
  bool getAccidentNoticeShown() const override { return shown; }
  void setAccidentNoticeShown(bool value) override { shown = value; }
  bool shown = false;
};

}  // namespace kandrel::testing
