#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QObject>

#include "accident/accident_handling.h"
#include "accident/accident_window_hooks.h"
#include "accident/percent_draw.h"
#include "accident/request_watcher.h"

class QTimer;

namespace kandrel {

class EngineContext;

// The timers of the accident handling and of the watcher of the career application's request
// files, and the two they drive. The watcher ticks once a second from startWatching() (the info
// bar's first showing); the evaluation, flag refresh, damage line release and after-accident hold
// run as the accident handling switches them. What concerns windows it tells by its signals.
class AccidentTimers : public QObject {
  Q_OBJECT

 public:
  explicit AccidentTimers(EngineContext& engine);
  ~AccidentTimers() override;

  // Applies the damages the bus already has and reads the vehicle's size.
  void setUp();
  void startWatching();
  // What each timer's tick does.
  void watchRequests();
  void evaluateAccident();
  void refreshDamageFlags();
  void releaseDamageLine();
  void endAccident();

  // Accidents of this run that were not the driver's fault, for the finish request.
  std::int32_t excusedAccidentCount() const { return accidents_->excusedAccidentCount(); }

 Q_SIGNALS:
  void damageLineShown(const std::string& text);
  void damageLineReleased();
  void flashDue();
  // The career application asked the program to end.
  void endRequested();
  // The watcher's tick has run: what else looks once a second shares its wake.
  void watcherTicked();

 private:
  class Hooks;
  QTimer* timerFor(AccidentTimer timer) const;

  EngineContext& engine_;
  std::unique_ptr<Hooks> hooks_;
  ClockSeededPercentDraw percent_;
  std::unique_ptr<AccidentHandling> accidents_;
  std::unique_ptr<RequestWatcher> watcher_;
  QTimer* requestTimer_;
  QTimer* evaluationTimer_;
  QTimer* flagRefreshTimer_;
  QTimer* damageLineTimer_;
  QTimer* holdTimer_;
};

}  // namespace kandrel
