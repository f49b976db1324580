#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "accident/accident_notice_flag.h"
#include "accident/accident_window_hooks.h"
#include "accident/percent_draw.h"
#include "common/exchange/exchange_files.h"
#include "common/user_interface.h"
#include "state/accident_signals.h"
#include "state/job_controls.h"
#include "state/tour_events.h"
#include "store/live_value_store.h"

namespace kandrel {

// The language table's texts that accident handling shows, fetched at the moment they are shown.
struct AccidentTexts {
  std::function<std::string()> notYourFault;
  std::function<std::string()> damages;
};

// The shared engine values accident handling reads and writes.
struct AccidentLinks {
  LiveValueStore& store;
  AccidentSignals& signals;
  JobControls& jobControls;
  AccidentNoticeFlag& noticeFlag;
  // Where each collision judged goes, with its zone and damages, for the tour journal.
  TourEventSink& tourEvents = noTourEvents();
};

// Judges each collision that the plugin feed reports: a standing bus was not the driver's fault
// and gets a notice; otherwise damages are rolled from where and how hard the bus was hit, shown
// on the info bar, kept as store flags and written to "schaedenNachFahrt.cfg". Lives on the
// user-interface thread; each operation below is what one of the accident timers calls.
class AccidentHandling {
 public:
  // Applies the damages the bus already has ("schaedenVorUnfall.cfg", deleted once read) and
  // reads the vehicle's size ("busDaten.cfg").
  AccidentHandling(std::filesystem::path programDir, AccidentLinks links,
                   AccidentWindowHooks& window, UserInterface& ui, AccidentTexts texts,
                   PercentDraw& percent);
  AccidentHandling(const AccidentHandling&) = delete;
  AccidentHandling& operator=(const AccidentHandling&) = delete;

  // Once a second (the request watcher's first step): while an accident is being handled,
  // schedule one evaluation of it.
  void armEvaluation();
  // AccidentTimer::evaluation: judges the current collision once.
  void evaluate();
  // AccidentTimer::flagRefresh: writes every set damage flag false and true again, so the
  // plugin passes each damage to the simulator anew.
  void refreshDamageFlags();
  // AccidentTimer::damageLineRelease: the info bar may rebuild its passenger line again.
  void releaseDamageLine();
  // AccidentTimer::afterAccidentHold: the accident is over; the feed may report the next one.
  void endAccident();

  // Accidents of this run that were not the driver's fault.
  std::int32_t excusedAccidentCount() const { return excusedAccidentCount_; }

 private:
  void applyDamagesBefore();
  void loadVehicleSize();
  void giveNotYourFaultNotice();
  void recordDamages(double force);
  void start(AccidentTimer timer);
  void stop(AccidentTimer timer);

  const std::filesystem::path programDir_;
  AccidentLinks links_;
  AccidentWindowHooks& window_;
  UserInterface& ui_;
  const AccidentTexts texts_;
  PercentDraw& percent_;

  exchange::BusData vehicle_;
  std::int32_t excusedAccidentCount_ = 0;
  // An accident is evaluated more than once; the tour journal hears of it at the first.
  bool collisionHandedOver_ = false;
  // The damages recorded in this run, each once, in the order found.
  std::vector<std::string> damageList_;
  std::array<bool, 4> timerRunning_{};
};

}  // namespace kandrel
