/*
 * Connects Qt timers and the program's windows to the accident logic held by AccidentHandling and
 * RequestWatcher. The constructor builds the label and the idle timers; setUp then creates the two
 * logic objects. A timer tick runs guarded into a handler that forwards to one of them, and they
 * act back on timers, info bar, flash window and reader through Hooks. The handlers use the logic
 * objects directly, so setUp must run before a timer ticks.
 */
#include "ui/accident_window.h"

#include <thread>

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "context/engine_context.h"
#include "ui/flash_window.h"
#include "ui/handler_guard.h"
#include "ui/info_bar_window.h"
#include "ui/overlay_window.h"

namespace kandrel {

namespace {

constexpr int kDesignWidth = 466;
constexpr int kDesignHeight = 267;
constexpr int kDesignAlpha = 100;
constexpr int kWatcherIntervalMs = 1000;

// The timer is returned stopped and repeats once started, until someone stops it. The owner
// deletes it as its Qt child.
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
class AccidentWindow::Hooks final : public AccidentWindowHooks, public AccidentNoticeFlag {
 public:
  Hooks(AccidentWindow& window, AppContext& app) : window_(window), app_(app) {}

  // Starting a timer that already runs restarts its interval from zero, so a repeated request
  // postpones the tick.
  void startTimer(AccidentTimer timer) override { window_.timerFor(timer)->start(); }
  void stopTimer(AccidentTimer timer) override { window_.timerFor(timer)->stop(); }
  void showDamageLine(const std::string& text) override {
    app_.windows.infoBar->showDamageLine(text);
  }
  void releaseDamageLine() override { app_.windows.infoBar->releaseDamageLine(); }
  // The kandrel:: prefix is needed: the bare name would find this member function, which hides the
  // free one. The same holds for reportStuckFile.
  void focusSimulator() override { kandrel::focusSimulator(app_.engine); }
  void showFlash() override { app_.windows.flash->show(); }
  void reportStuckFile(const std::filesystem::path& file) override {
    kandrel::reportStuckFile(app_.engine, file);
  }
  // The refresh timer stops first, so it brings the info bar no further ticks while the program
  // winds down. exit(0) only tells the event loop to return; code after this call still runs.
  void endProgram() override {
    app_.windows.infoBar->refreshTimer->stop();
    QCoreApplication::exit(0);
  }

  bool getAccidentNoticeShown() const override {
    return app_.engine.reader().getAccidentNoticeShown();
  }
  void setAccidentNoticeShown(bool shown) override {
    app_.engine.reader().setAccidentNoticeShown(shown);
  }

 private:
  AccidentWindow& window_;
  AppContext& app_;
};

// Hooks receives the window while it is still being built, which works because it only keeps the
// reference here; the timers it reaches through timerFor are created further down.
AccidentWindow::AccidentWindow(AppContext& app)
    : app_(app), hooks_(std::make_unique<Hooks>(*this, app)) {
  setObjectName(QStringLiteral("accidentWindow"));
  setWindowTitle(QStringLiteral("Unfall"));
  applyOverlayLook(*this, {Qt::red, kDesignAlpha, WindowFrame::tool});
  resize(kDesignWidth, kDesignHeight);
  // Must follow resize, as rect() depends on the size: for 466 x 267 its centre is (232, 133), and
  // that offset puts the window's middle on the screen's middle.
  move(screenArea().center() - rect().center());

  crashLabel = new QLabel(QStringLiteral("Unfall!"), this);
  crashLabel->setObjectName(QStringLiteral("crashLabel"));
  crashLabel->setAlignment(Qt::AlignCenter);
  crashLabel->hide();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(crashLabel);

  requestTimer = makeTimer(this, "requestTimer", kWatcherIntervalMs);
  evaluationTimer = makeTimer(this, "evaluationTimer", intervalMs(AccidentTimer::evaluation));
  flagRefreshTimer = makeTimer(this, "flagRefreshTimer", intervalMs(AccidentTimer::flagRefresh));
  damageLineTimer =
      makeTimer(this, "damageLineTimer", intervalMs(AccidentTimer::damageLineRelease));
  holdTimer = makeTimer(this, "holdTimer", intervalMs(AccidentTimer::afterAccidentHold));
  // The handler pointer is captured by value because the connection outlives this lambda's call.
  // With the window as context object, Qt drops the connection when the window is destroyed.
  const auto guardedTick = [this](QTimer* timer, void (AccidentWindow::*handler)()) {
    connect(timer, &QTimer::timeout, this, [this, handler] {
      runGuarded(this, app_.engine.language, [&] { (this->*handler)(); });
    });
  };
  guardedTick(requestTimer, &AccidentWindow::watchRequests);
  guardedTick(evaluationTimer, &AccidentWindow::evaluateAccident);
  guardedTick(flagRefreshTimer, &AccidentWindow::refreshDamageFlags);
  guardedTick(damageLineTimer, &AccidentWindow::releaseDamageLine);
  guardedTick(holdTimer, &AccidentWindow::endAccident);
}

// Defined here, where Hooks is a complete type; the unique_ptr to it could not delete it from the
// header.
AccidentWindow::~AccidentWindow() = default;

void AccidentWindow::setUp() {
  EngineContext& engine = app_.engine;
  engine.accidentSignals.accidentDetected.store(false);
  const Language& language = engine.language;
  // The text callbacks refer to the engine's language object and ask it at each call, so they
  // return its current wording instead of a copy made during setup.
  accidents_ = std::make_unique<AccidentHandling>(
      engine.programDir,
      AccidentLinks{engine.store, engine.accidentSignals, engine.jobControls, *hooks_}, *hooks_,
      engine.userInterface,
      AccidentTexts{[&language] { return language.notYourFaultText(); },
                    [&language] { return language.damagesText(); }},
      percent_);
  // Created second because it keeps working with the accident handling made above. The wait
  // callback blocks the calling thread, and for a tick that is the thread running this window's
  // timers.
  watcher_ = std::make_unique<RequestWatcher>(
      engine.programDir, *accidents_, engine.breakState, *hooks_,
      [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); });
}

// Covers the accident handling's own timers only; requestTimer has no AccidentTimer value, so
// Hooks cannot start or stop it.
QTimer* AccidentWindow::timerFor(AccidentTimer timer) const {
  switch (timer) {
    case AccidentTimer::evaluation:
      return evaluationTimer;
    case AccidentTimer::flagRefresh:
      return flagRefreshTimer;
    case AccidentTimer::damageLineRelease:
      return damageLineTimer;
    case AccidentTimer::afterAccidentHold:
      return holdTimer;
  }
  // Reached only by a value outside the cases above; it gives every path a valid timer.
  return evaluationTimer;
}

void AccidentWindow::watchRequests() { watcher_->tick(); }
void AccidentWindow::evaluateAccident() { accidents_->evaluate(); }
void AccidentWindow::refreshDamageFlags() { accidents_->refreshDamageFlags(); }
void AccidentWindow::releaseDamageLine() { accidents_->releaseDamageLine(); }
void AccidentWindow::endAccident() { accidents_->endAccident(); }

}  // namespace kandrel
