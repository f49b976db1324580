/*
 * Showing the window starts a timer, whose timeout hides it again and returns the focus to the
 * simulator.
 */
#include "ui/flash_window.h"

#include <QTimer>

#include "ui/handler_guard.h"
#include "ui/overlay_look.h"

namespace kandrel {

namespace {

constexpr int kDesignAlpha = 100;
constexpr int kFlashMs = 200;

}  // namespace

FlashWindow::FlashWindow(EngineContext& engine) : engine_(engine) {
  setObjectName(QStringLiteral("flashWindow"));
  setWindowTitle(QStringLiteral("Blitz"));
  applyOverlayLook(*this, {Qt::red, kDesignAlpha, WindowFrame::none});
  setGeometry(screenArea());
  setWindowState(Qt::WindowMaximized);

  flashTimer_ = new QTimer(this);
  flashTimer_->setObjectName(QStringLiteral("flashTimer"));
  flashTimer_->setInterval(kFlashMs);
  connect(flashTimer_, &QTimer::timeout, this, &FlashWindow::endFlash);
}

void FlashWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A show event from the window system does not prolong the flash.
  if (isShowing(*event)) flashTimer_->start();
}

void FlashWindow::endFlash() {
  // The timer repeats by default, so without this it would fire again every 200 ms.
  flashTimer_->stop();
  hide();
  focusSimulator(engine_);
}

}  // namespace kandrel
