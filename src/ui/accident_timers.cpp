/*
 * Drives the accident handling and the request watcher from five QTimers on the event loop. The
 * constructor makes and connects the timers but starts none. setUp() then creates the two objects,
 * and it must run before a tick or excusedAccidentCount(), since these dereference the pointers it
 * fills. A tick goes through runGuarded to a public method that forwards to the handling or the
 * watcher; their wishes come back through Hooks as timer starts and stops, signals or calls on the
 * engine.
 */
#include "ui/accident_timers.h"

#include <thread>

#include <QTimer>

#include "context/engine_context.h"
#include "ui/handler_guard.h"
#include "ui/overlay_look.h"

namespace kandrel {

namespace {

constexpr int kWatcherIntervalMs = 1000;

// The owner deletes the timer as its QObject parent. A QTimer repeats unless told otherwise, so a
// started one ticks until it is stopped.
QTimer* makeTimer(QObject* owner, const char* name, int intervalMs) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QString::fromLatin1(name));
  timer->setInterval(intervalMs);
  return timer;
}

int intervalMs(AccidentTimer timer) { return static_cast<int>(intervalOf(timer).count()); }

}  // namespace

// What the accident handling and the watcher ask of the windows, and the reader's flag for the
// not-your-fault notice.
class AccidentTimers::Hooks final : public AccidentWindowHooks, public AccidentNoticeFlag {
 public:
  Hooks(AccidentTimers& timers, EngineContext& engine) : timers_(timers), engine_(engine) {}

  // Starting a running timer begins its interval anew.
  void startTimer(AccidentTimer timer) override { timers_.timerFor(timer)->start(); }
  void stopTimer(AccidentTimer timer) override { timers_.timerFor(timer)->stop(); }
  void showDamageLine(const std::string& text) override { Q_EMIT timers_.damageLineShown(text); }
  void releaseDamageLine() override { Q_EMIT timers_.damageLineReleased(); }
  // Needs the qualification: the plain name would find this member.
  void focusSimulator() override { kandrel::focusSimulator(engine_); }
  void showFlash() override { Q_EMIT timers_.flashDue(); }
  void reportStuckFile(const std::filesystem::path& file) override {
    kandrel::reportStuckFile(engine_, file);
  }
  void endProgram() override { Q_EMIT timers_.endRequested(); }

  bool getAccidentNoticeShown() const override { return engine_.reader().getAccidentNoticeShown(); }
  void setAccidentNoticeShown(bool shown) override {
    engine_.reader().setAccidentNoticeShown(shown);
  }

 private:
  AccidentTimers& timers_;
  EngineContext& engine_;
};

AccidentTimers::AccidentTimers(EngineContext& engine)
    : engine_(engine), hooks_(std::make_unique<Hooks>(*this, engine)) {
  setObjectName(QStringLiteral("accidentTimers"));
  requestTimer_ = makeTimer(this, "requestTimer", kWatcherIntervalMs);
  evaluationTimer_ = makeTimer(this, "evaluationTimer", intervalMs(AccidentTimer::evaluation));
  flagRefreshTimer_ = makeTimer(this, "flagRefreshTimer", intervalMs(AccidentTimer::flagRefresh));
  damageLineTimer_ =
      makeTimer(this, "damageLineTimer", intervalMs(AccidentTimer::damageLineRelease));
  holdTimer_ = makeTimer(this, "holdTimer", intervalMs(AccidentTimer::afterAccidentHold));
  // A failure shows its message without an owner window: these timers belong to none.
  const auto guardedTick = [this](QTimer* timer, auto handler) {
    connect(timer, &QTimer::timeout, this,
            [this, handler] { runGuarded(nullptr, engine_.language, [&] { handler(); }); });
  };
  guardedTick(requestTimer_, [this] { watchRequests(); });
  // Qt calls slots in the order they were connected, so this signal follows the watcher's work.
  connect(requestTimer_, &QTimer::timeout, this, &AccidentTimers::watcherTicked);
  guardedTick(evaluationTimer_, [this] { evaluateAccident(); });
  guardedTick(flagRefreshTimer_, [this] { refreshDamageFlags(); });
  guardedTick(damageLineTimer_, [this] { releaseDamageLine(); });
  guardedTick(holdTimer_, [this] { endAccident(); });
}

// Hooks is complete only in this file, and deleting it needs that. Members die in reverse order of
// declaration, so watcher_ and accidents_ go before the hooks_ they were given.
AccidentTimers::~AccidentTimers() = default;

void AccidentTimers::setUp() {
  EngineContext& engine = engine_;
  engine.accidentSignals.accidentDetected.store(false);
  const Language& language = engine.language;
  // The text lambdas hold a reference, so each call asks for the wording in the language of that
  // moment.
  accidents_ = std::make_unique<AccidentHandling>(
      engine.programDir,
      AccidentLinks{engine.store, engine.accidentSignals, engine.jobControls, *hooks_,
                    engine.tourRecorder},
      *hooks_, engine.userInterface,
      AccidentTexts{[&language] { return language.text(TextKey::notYourFault); },
                    [&language] { return language.text(TextKey::damages); }},
      percent_);
  // Comes second because it takes the handling by reference. A wait within tick() blocks the
  // thread that runs the timers.
  watcher_ = std::make_unique<RequestWatcher>(
      engine.programDir, *accidents_, engine.breakState, *hooks_,
      [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); });
}

void AccidentTimers::startWatching() { requestTimer_->start(); }
void AccidentTimers::watchRequests() { watcher_->tick(); }
void AccidentTimers::evaluateAccident() { accidents_->evaluate(); }
void AccidentTimers::refreshDamageFlags() { accidents_->refreshDamageFlags(); }
void AccidentTimers::releaseDamageLine() { accidents_->releaseDamageLine(); }
void AccidentTimers::endAccident() { accidents_->endAccident(); }

// requestTimer_ cannot be reached from here, so the hooks cannot stop the watching.
QTimer* AccidentTimers::timerFor(AccidentTimer timer) const {
  switch (timer) {
    case AccidentTimer::evaluation:
      return evaluationTimer_;
    case AccidentTimer::flagRefresh:
      return flagRefreshTimer_;
    case AccidentTimer::damageLineRelease:
      return damageLineTimer_;
    case AccidentTimer::afterAccidentHold:
      return holdTimer_;
  }
  return evaluationTimer_;
}

}  // namespace kandrel
