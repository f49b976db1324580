/*
 * Lays a translucent red veil over the screen for a moment. The program's own show() starts the
 * timer, and its timeout hides the window and gives the focus back to the simulator.
 */
#include "ui/flash_window.h"

#include <QTimer>

#include "ui/handler_guard.h"
#include "ui/overlay_window.h"

namespace kandrel {

namespace {

constexpr int kDesignAlpha = 100;
constexpr int kFlashMs = 200;

}  // namespace

FlashWindow::FlashWindow(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("flashWindow"));
  setWindowTitle(QStringLiteral("Blitz"));
  applyOverlayLook(*this, {Qt::red, kDesignAlpha, WindowFrame::none});
  setGeometry(screenArea());
  setWindowState(Qt::WindowMaximized);

  flashTimer = new QTimer(this);
  flashTimer->setObjectName(QStringLiteral("flashTimer"));
  flashTimer->setInterval(kFlashMs);
  connect(flashTimer, &QTimer::timeout, this, &FlashWindow::endFlash);
}

void FlashWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (isShowing(*event)) onShown();
}

void FlashWindow::onShown() { flashTimer->start(); }

void FlashWindow::endFlash() {
  // The timer repeats: left running, it would take the focus to the simulator again every 200 ms.
  flashTimer->stop();
  hide();
  focusSimulator(app_.engine);
}

}  // namespace kandrel
