/*
 * Connects the accident handling and the request watcher to Qt: five timers drive them, and the
 * nested Hooks class carries their requests back to the timers, the other windows and the engine.
 * FormCreate builds both objects, so it must have run before a timer fires or the excused
 * accidents are asked for. Both are handed hooks_, which is declared before them and so is
 * destroyed after them.
 */
#include "accident/unfallu.h"

#include <thread>

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/engine_context.h"
#include "app/handler_guard.h"
#include "app/overlay_window.h"
#include "overlay/blitzu.h"
#include "overlay/infoleisteu.h"

namespace kandrel {

namespace {

constexpr int kDesignWidth = 466;
constexpr int kDesignHeight = 267;
constexpr int kDesignAlpha = 100;
constexpr int kWatcherIntervalMs = 1000;

// The timer is a child of owner, which deletes it. It comes back stopped, as setting the interval
// does not start it.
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
class TUnfall::Hooks final : public AccidentWindowHooks, public AccidentNoticeFlag {
 public:
  // Keeps the context rather than copies of the window pointers: the Blitz window is created after
  // this one, so its pointer is still null here.
  Hooks(TUnfall& window, AppContext& app) : window_(window), app_(app) {}

  // Starting a QTimer that already runs begins its interval anew, so a repeated request pushes the
  // timeout back.
  void startTimer(AccidentTimer timer) override { window_.timerFor(timer)->start(); }
  void stopTimer(AccidentTimer timer) override { window_.timerFor(timer)->stop(); }
  void showDamageLine(const std::string& text) override {
    app_.windows.Infoleiste->showDamageLine(text);
  }
  void releaseDamageLine() override { app_.windows.Infoleiste->releaseDamageLine(); }
  void focusSimulator() override { kandrel::focusSimulator(app_.engine); }
  void showFlash() override { app_.windows.Blitz->show(); }
  // exit() only tells the event loop to stop, so the calling handler still runs to its end.
  void endProgram() override {
    app_.windows.Infoleiste->Timer1->stop();
    QCoreApplication::exit(0);
  }

  bool getAccidentNoticeShown() const override {
    return app_.engine.reader().getAccidentNoticeShown();
  }
  void setAccidentNoticeShown(bool shown) override {
    app_.engine.reader().setAccidentNoticeShown(shown);
  }

 private:
  TUnfall& window_;
  AppContext& app_;
};

TUnfall::TUnfall(AppContext& app)
    : endPause([](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); }),
      app_(app),
      hooks_(std::make_unique<Hooks>(*this, app)) {
  setObjectName(QStringLiteral("Unfall"));
  setWindowTitle(QStringLiteral("Unfall"));
  applyOverlayLook(*this, {Qt::red, kDesignAlpha, WindowFrame::tool});
  resize(kDesignWidth, kDesignHeight);
  // rect() starts at 0,0, so its centre is the offset from the window's corner to its middle. On a
  // 1920 x 1080 area at the origin, (959, 539) minus (232, 133) puts the corner at (727, 406).
  move(screenArea().center() - rect().center());

  Label1 = new QLabel(QStringLiteral("Unfall!"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);

  Timer1 = makeTimer(this, "Timer1", kWatcherIntervalMs);
  Timer2 = makeTimer(this, "Timer2", intervalMs(AccidentTimer::evaluation));
  Timer3 = makeTimer(this, "Timer3", intervalMs(AccidentTimer::flagRefresh));
  Timer4 = makeTimer(this, "Timer4", intervalMs(AccidentTimer::damageLineRelease));
  Timer5 = makeTimer(this, "Timer5", intervalMs(AccidentTimer::afterAccidentHold));
  // With this as context object, Qt drops the connection when the window is destroyed. The inner
  // lambda borrows handler from the outer one, so it must run before the outer lambda returns.
  const auto guardedTick = [this](QTimer* timer, void (TUnfall::*handler)()) {
    connect(timer, &QTimer::timeout, this, [this, handler] { runGuarded(this, [&] { (this->*handler)(); }); });
  };
  guardedTick(Timer1, &TUnfall::Timer1Timer);
  guardedTick(Timer2, &TUnfall::Timer2Timer);
  guardedTick(Timer3, &TUnfall::Timer3Timer);
  guardedTick(Timer4, &TUnfall::Timer4Timer);
  guardedTick(Timer5, &TUnfall::Timer5Timer);
}

TUnfall::~TUnfall() = default;

void TUnfall::FormCreate() {
  EngineContext& engine = app_.engine;
  // Cleared before the accident handling exists, so that it does not begin with a detection
  // signalled earlier.
  engine.accidentSignals.accidentDetected.store(false);
  // The lambdas below bind to the engine's language object, not to this local name, so they stay
  // valid after the method returns. They ask for the text at each call, so they give whatever the
  // language object returns then.
  const Language& language = engine.language;
  accidents_ = std::make_unique<AccidentHandling>(
      engine.programDir,
      AccidentLinks{engine.store, engine.accidentSignals, engine.jobControls, *hooks_},
      *hooks_, engine.userInterface,
      AccidentTexts{[&language] { return language.notYourFaultText(); },
                    [&language] { return language.damagesText(); }},
      percent_);
  // The lambda looks up endPause when the wait happens, so a replacement assigned after FormCreate
  // still takes effect.
  watcher_ = std::make_unique<RequestWatcher>(
      engine.programDir, *accidents_, engine.breakState, *hooks_,
      [this](std::chrono::milliseconds wait) { endPause(wait); });
}

QTimer* TUnfall::timerFor(AccidentTimer timer) const {
  switch (timer) {
    case AccidentTimer::evaluation: return Timer2;
    case AccidentTimer::flagRefresh: return Timer3;
    case AccidentTimer::damageLineRelease: return Timer4;
    case AccidentTimer::afterAccidentHold: return Timer5;
  }
  // Reached when the value matches none of the cases above; the caller dereferences the result, so
  // a real timer is returned rather than null.
  return Timer2;
}

void TUnfall::Timer1Timer() { watcher_->tick(); }
void TUnfall::Timer2Timer() { accidents_->evaluate(); }
void TUnfall::Timer3Timer() { accidents_->refreshDamageFlags(); }
void TUnfall::Timer4Timer() { accidents_->releaseDamageLine(); }
void TUnfall::Timer5Timer() { accidents_->endAccident(); }

}  // namespace kandrel
