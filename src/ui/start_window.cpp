/*
 * Builds a plain window whose one button shows the value stored under slot::speed in a modal
 * message; the value is read at the click, so it is the latest one stored.
 */
#include "ui/start_window.h"

#include <QPushButton>

#include "context/engine_context.h"
#include "ui/handler_guard.h"

namespace kandrel {

StartWindow::StartWindow(EngineContext& engine) : engine_(engine) {
  setObjectName(QStringLiteral("startWindow"));
  setWindowTitle(QStringLiteral("Form1"));
  resize(320, 240);
  auto* speedButton = new QPushButton(QStringLiteral("Speed"), this);
  speedButton->setObjectName(QStringLiteral("speedButton"));
  onClick(speedButton, this, engine_.language, &StartWindow::showSpeed);
}

void StartWindow::showSpeed() {
  engine_.userInterface.showModalMessage(engine_.store.get(slot::speed));
}

}  // namespace kandrel
