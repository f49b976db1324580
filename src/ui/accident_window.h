#pragma once

#include <memory>

#include <QWidget>

#include "accident/accident_handling.h"
#include "accident/accident_window_hooks.h"
#include "accident/percent_draw.h"
#include "accident/request_watcher.h"
#include "ui/window_set.h"

class QLabel;
class QTimer;

namespace kandrel {

// The accident window, never shown: it hosts the timers of the accident handling and the watcher
// of the career application's request files. requestTimer is the watcher (once a second from the
// first showing of the info bar), evaluationTimer to holdTimer run the accident handling's
// evaluation, flag refresh, damage line release and after-accident hold.
class AccidentWindow : public QWidget {
  Q_OBJECT

 public:
  explicit AccidentWindow(AppContext& app);
  ~AccidentWindow() override;

  // Applies the damages the bus already has and reads the vehicle's size.
  void setUp();
  void watchRequests();
  void evaluateAccident();
  void refreshDamageFlags();
  void releaseDamageLine();
  void endAccident();

  // Accidents of this run that were not the driver's fault, for the finish request.
  std::int32_t excusedAccidentCount() const { return accidents_->excusedAccidentCount(); }

  QLabel* crashLabel;
  QTimer* requestTimer;
  QTimer* evaluationTimer;
  QTimer* flagRefreshTimer;
  QTimer* damageLineTimer;
  QTimer* holdTimer;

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
