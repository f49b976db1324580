#include "ui/screen_keeper.h"

#include <vector>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "bar/screen_placement.h"
#include "context/engine_context.h"

namespace kandrel {
namespace {

// A program that comes to the front may still raise its windows after the event: the overlay goes
// on top at once and once more when the front has settled.
constexpr int kSettleMs = 200;

Box boxOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// The screens in Qt's coordinates, and in the system's pixels, where the simulator's window is
// measured (Qt keeps a screen's corner and scales its size).
std::vector<Box> screenBoxes(const QList<QScreen*>& screens, bool inSystemPixels) {
  std::vector<Box> boxes;
  for (const QScreen* screen : screens) {
    Box box = boxOf(screen->geometry());
    if (inSystemPixels) {
      box.width = static_cast<int>(box.width * screen->devicePixelRatio());
      box.height = static_cast<int>(box.height * screen->devicePixelRatio());
    }
    boxes.push_back(box);
  }
  return boxes;
}

// Windows the driver sees; menus and tool tips keep themselves on the screen.
bool isPlacedWindow(const QWidget& widget) {
  const Qt::WindowType type = widget.windowType();
  return widget.isWindow() && widget.isVisible() && type != Qt::Popup && type != Qt::ToolTip;
}

}  // namespace

ScreenKeeper::ScreenKeeper(EngineContext& engine,
                           std::function<void(const std::string&)> tellDriver, QObject* parent)
    : QObject(parent),
      engine_(engine),
      tellDriver_(std::move(tellDriver)),
      settleTimer_(new QTimer(this)) {
  settleTimer_->setSingleShot(true);
  settleTimer_->setInterval(kSettleMs);
  connect(settleTimer_, &QTimer::timeout, this, &ScreenKeeper::putOverlayWindowsOnTop);
  qApp->installEventFilter(this);
  // The screen's setup changed under the windows (a monitor unplugged, a resolution changed).
  const auto replaceLater = [this] {
    QTimer::singleShot(0, this, [this] {
      lastScreen_ = overlayScreen();
      placeAllWindows();
    });
  };
  connect(qApp, &QGuiApplication::screenRemoved, this, replaceLater);
  connect(qApp, &QGuiApplication::screenAdded, this, replaceLater);
  connect(qApp, &QGuiApplication::primaryScreenChanged, this, replaceLater);
  if (platform::ScreenWatch* screen = engine_.platform.screen.get()) {
    // Runs on the watch's thread: the windows are put on top on this one.
    screen->watchForeground([this] {
      QMetaObject::invokeMethod(this, &ScreenKeeper::anotherWindowInFront, Qt::QueuedConnection);
    });
  }
}

ScreenKeeper::~ScreenKeeper() {
  if (platform::ScreenWatch* screen = engine_.platform.screen.get())
    screen->stopWatchingForeground();
}

QScreen* ScreenKeeper::overlayScreen() const {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return nullptr;
  const auto primary = static_cast<std::size_t>(
      std::max<qsizetype>(0, screens.indexOf(QGuiApplication::primaryScreen())));
  std::optional<Box> simulator;
  if (const auto window = engine_.overlayScreen.simulatorWindow()) {
    simulator = Box{window->left, window->top, window->width, window->height};
  }
  const std::vector<Box> boxes = screenBoxes(screens, true);
  return screens[static_cast<qsizetype>(simulatorScreen(boxes, simulator, primary))];
}

void ScreenKeeper::placeAllWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (isPlacedWindow(*window)) placeWindow(*window);
  }
}

void ScreenKeeper::placeWindow(QWidget& window) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  const QScreen* target = lastScreen_ ? lastScreen_ : overlayScreen();
  const qsizetype targetIndex = screens.indexOf(target);
  if (targetIndex < 0) return;
  const Box frame = boxOf(window.frameGeometry());
  const Box placed =
      placedOnScreen(screenBoxes(screens, false), frame, static_cast<std::size_t>(targetIndex));
  if (placed.left != frame.left || placed.top != frame.top) window.move(placed.left, placed.top);
}

bool ScreenKeeper::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && isPlacedWindow(*widget)) placeWindow(*widget);
  }
  return QObject::eventFilter(watched, event);
}

void ScreenKeeper::askWhoHoldsTheScreen() {
  if (engine_.overlayScreen.look())
    tellDriver_(engine_.language.text(TextKey::exclusiveFullScreen));
}

void ScreenKeeper::secondPassed() {
  const bool seen =
      engine_.readerStarted() && engine_.reader().seen() != SimulatorReader::Seen::notFound;
  if (seen || simulatorSeen_) look();
  simulatorSeen_ = seen;
}

void ScreenKeeper::look() {
  askWhoHoldsTheScreen();
  QScreen* screen = overlayScreen();
  if (screen == lastScreen_) return;
  lastScreen_ = screen;
  placeAllWindows();
}

void ScreenKeeper::anotherWindowInFront() {
  putOverlayWindowsOnTop();
  settleTimer_->start();
}

void ScreenKeeper::putOverlayWindowsOnTop() {
  askWhoHoldsTheScreen();
  std::vector<platform::NativeWindow> visible;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
      visible.push_back(static_cast<platform::NativeWindow>(window->winId()));
    }
  }
  engine_.overlayScreen.anotherWindowInFront(visible);
}

}  // namespace kandrel
