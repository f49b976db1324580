/*
 * Lays a translucent red window over the screen and takes it away again: each show starts the
 * timer, and its tick hides the window and returns the focus to the simulator.
 */
#include "overlay/blitzu.h"

#include <QTimer>

#include "app/overlay_window.h"

namespace kandrel {

namespace {

constexpr int kDesignAlpha = 100;
constexpr int kFlashMs = 200;

}  // namespace

TBlitz::TBlitz(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("Blitz"));
  setWindowTitle(QStringLiteral("Blitz"));
  applyOverlayLook(*this, {Qt::red, kDesignAlpha, WindowFrame::none});
  setGeometry(screenArea());
  setWindowState(Qt::WindowMaximized);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kFlashMs);
  connect(Timer1, &QTimer::timeout, this, &TBlitz::Timer1Timer);
}

void TBlitz::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TBlitz::FormShow() { Timer1->start(); }

void TBlitz::Timer1Timer() {
  // Without this the timer would go on and take the focus every 200 ms.
  Timer1->stop();
  hide();
  focusSimulator(app_.engine);
}

}  // namespace kandrel
