#pragma once

#include <memory>

#include <QWidget>

#include "accident/accident_handling.h"
#include "accident/accident_window_hooks.h"
#include "accident/percent_draw.h"
#include "accident/request_watcher.h"
#include "app/window_set.h"

class QLabel;
class QTimer;

namespace kandrel {

// The accident window, never shown: it hosts the timers of the accident handling and the watcher
// of the career application's request files. Timer1 is the watcher (once a second from the first
// showing of the info bar), Timer2 to Timer5 run the accident handling's evaluation, flag refresh,
// damage line release and after-accident hold.
class TUnfall : public QWidget {
  Q_OBJECT

 public:
  explicit TUnfall(AppContext& app);
  ~TUnfall() override;

  // Applies the damages the bus already has and reads the vehicle's size.
  void FormCreate();
  void Timer1Timer();
  void Timer2Timer();
  void Timer3Timer();
  void Timer4Timer();
  void Timer5Timer();

  // Accidents of this run that were not the driver's fault, for the finish request.
  std::int32_t excusedAccidentCount() const { return accidents_->excusedAccidentCount(); }

  // How the watcher waits before it ends the program on "beenden.anfrage"; tests wait less.
  RequestWatcher::Pause endPause;

  QLabel* Label1;
  QTimer* Timer1;
  QTimer* Timer2;
  QTimer* Timer3;
  QTimer* Timer4;
  QTimer* Timer5;

 private:
  class Hooks;
  QTimer* timerFor(AccidentTimer timer) const;

  AppContext& app_;
  std::unique_ptr<Hooks> hooks_;
  ClockSeededPercentDraw percent_;
  std::unique_ptr<AccidentHandling> accidents_;
  std::unique_ptr<RequestWatcher> watcher_;
};

}  // namespace kandrel
