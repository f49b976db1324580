/*
 * Builds a small window with one button that shows the stored speed in a modal message; the value
 * is read from the store at the click, so it is the one held at that moment.
 */
#include "ui/start_window.h"

#include <QPushButton>

#include "context/engine_context.h"
#include "ui/handler_guard.h"

namespace kandrel {

StartWindow::StartWindow(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("startWindow"));
  setWindowTitle(QStringLiteral("Form1"));
  resize(320, 240);
  speedButton = new QPushButton(QStringLiteral("Speed"), this);
  speedButton->setObjectName(QStringLiteral("speedButton"));
  onClick(speedButton, this, app_.engine.language, &StartWindow::showSpeed);
}

void StartWindow::showSpeed() {
  app_.engine.userInterface.showModalMessage(app_.engine.store.get(slot::speed));
}

}  // namespace kandrel
