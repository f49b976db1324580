#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace kandrel {

// The accident timers that accident handling switches. Each ticks repeatedly at its
// interval from start() until stop(); accident handling never starts a running timer again, so a
// start always begins a fresh interval.
enum class AccidentTimer {
  evaluation,         // one evaluation of the current accident: AccidentHandling::evaluate()
  flagRefresh,        // AccidentHandling::refreshDamageFlags()
  damageLineRelease,  // AccidentHandling::releaseDamageLine()
  afterAccidentHold,  // AccidentHandling::endAccident()
};

constexpr std::chrono::milliseconds intervalOf(AccidentTimer timer) {
  switch (timer) {
    case AccidentTimer::evaluation:
      return std::chrono::milliseconds{500};
    case AccidentTimer::flagRefresh:
      return std::chrono::milliseconds{1000};
    case AccidentTimer::damageLineRelease:
      return std::chrono::milliseconds{4000};
    case AccidentTimer::afterAccidentHold:
      return std::chrono::milliseconds{5000};
  }
  return std::chrono::milliseconds{1000};
}

// What accident handling and the request watcher ask of the windows. The user interface's
// accident timers implement it; every call comes on the user-interface thread.
class AccidentWindowHooks {
 public:
  virtual ~AccidentWindowHooks() = default;

  virtual void startTimer(AccidentTimer timer) = 0;
  virtual void stopTimer(AccidentTimer timer) = 0;

  // The info bar shows the text (UTF-8) in its passenger line and keeps it there until
  // releaseDamageLine().
  virtual void showDamageLine(const std::string& text) = 0;
  virtual void releaseDamageLine() = 0;

  // Brings the simulator's window to the front.
  virtual void focusSimulator() = 0;
  // Shows the speed camera flash window.
  virtual void showFlash() = 0;
  // A request file that cannot be deleted; called once until the file has been gone.
  virtual void reportStuckFile(const std::filesystem::path& file) = 0;
  // Stops the info bar's timer and ends the program.
  virtual void endProgram() = 0;
};

}  // namespace kandrel
