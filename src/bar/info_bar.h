#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "bar/info_bar_lines.h"
#include "common/exchange/marker_taker.h"

namespace kandrel {

struct AccidentSignals;
class BreakState;
class Language;
class LiveValueStore;
class TourFinish;
namespace exchange {
struct JobSchedule;
}
namespace platform {
class SimulatorProcesses;
}

// What the info bar reads and drives elsewhere.
struct InfoBarSources {
  std::filesystem::path programDir;
  const LiveValueStore& store;
  const Language& language;
  BreakState& breakState;
  const AccidentSignals& accidentSignals;
  TourFinish& tourFinish;
  platform::SimulatorProcesses& simulator;
  std::string decimalSeparator;  // the user's, for the temperatures
  // Told of a request file that cannot be deleted, once until it has been gone.
  exchange::MarkerTaker::Report reportStuckFile = [](const std::filesystem::path&) {};
};

// The settings panel's values the info bar follows.
struct BarSettings {
  std::int32_t updateRate = 209;  // 200 (slowest) to 209 (fastest)
  bool showDelay = true;
  bool showSpeed = true;
};

// A refresh that runs on every n-th call only, n set by the update rate.
class RefreshPacing {
 public:
  explicit RefreshPacing(std::int32_t rateBase) : rateBase_(rateBase) {}
  // Counts the call; true when this call is due.
  bool due(std::int32_t updateRate);
  // The next call is due whatever the rate.
  void makeDue() { count_ = kAlwaysDue; }

 private:
  static constexpr std::int32_t kAlwaysDue = 50000;
  const std::int32_t rateBase_;
  std::int32_t count_ = 0;
};

// The info bar without its window: the job it shows, the three lines, and the exchange files it
// watches on every tick. Every step of a tick runs under its own guard: a failure leaves its line
// or file as it was and the next tick tries again. Used on the user-interface thread only.
class InfoBar {
 public:
  explicit InfoBar(InfoBarSources sources);

  // Line, tour and start time of the job file; a short file sets what it has and then fails
  // (std::runtime_error).
  void loadJobFile();

  void showStartTexts() { lines_.showStartTexts(); }

  // One tick of the bar's timer: the clock line, the passenger line, the temperatures and the new
  // job check, each when due. While the plugin is silent (pluginSilentSince) both lines are grey
  // and the clock line says since when.
  void tick(const BarSettings& settings);
  void refreshClockLine(const BarSettings& settings);
  void refreshPassengerLine(const BarSettings& settings);
  void refreshTemperatures(const BarSettings& settings);
  void checkNewJob();

  // The driver has set the schedule in the simulator; the temperatures show at the next tick.
  void confirmSchedule();
  bool scheduleConfirmed() const { return scheduleConfirmed_; }

  // A notice for the driver in yellow in place of the clock and passenger lines, its first
  // sentence in the one and the rest in the other, for kNoticeTicks of the bar's timer (about
  // 30 s); the lines go on underneath and come back after it. Damages end it.
  static constexpr int kNoticeTicks = 110;
  void showNotice(std::string text);
  bool showsNotice() const { return noticeTicksLeft_ > 0; }

  // The accident handling's damages replace the passenger line until released.
  void showDamageLine(std::string text);
  void releaseDamageLine() { damageLineHold_ = false; }
  bool damageLineHold() const { return damageLineHold_; }

  const InfoBarLines& lines() const { return lines_; }
  const std::string& jobLine() const { return jobLine_; }
  const std::string& jobTour() const { return jobTour_; }
  const std::string& jobStartTime() const { return jobStartTime_; }

 private:
  // Sets what the schedule holds, in its order; true when it held all three.
  bool takeSchedule(const exchange::JobSchedule& schedule);
  void writeTankFileOnce();

  InfoBarSources sources_;
  InfoBarLines lines_;
  exchange::MarkerTaker markers_;
  RefreshPacing clockLinePacing_{210};
  RefreshPacing passengerLinePacing_{210};
  RefreshPacing temperaturePacing_{300};
  bool damageLineHold_ = false;
  // Puts the notice over the two lines, keeping them as their refreshes left them.
  void coverWithNotice();
  void uncoverNotice();

  BarLine noticeFirst_;
  BarLine noticeRest_;
  int noticeTicksLeft_ = 0;
  // The two lines as their refreshes left them while the notice shows.
  BarLine clockUnderNotice_;
  BarLine passengerUnderNotice_;
  bool pluginSilent_ = false;
  bool scheduleConfirmed_ = false;
  std::string jobLine_;
  std::string jobTour_;
  std::string jobStartTime_;
};

}  // namespace kandrel
