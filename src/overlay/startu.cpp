/*
 * Builds a 320 by 240 window with one button, whose click reads the speed slot from the store into
 * a modal message.
 */
#include "overlay/startu.h"

#include <QPushButton>

#include "app/engine_context.h"
#include "app/handler_guard.h"

namespace kandrel {

TStart::TStart(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("Start"));
  setWindowTitle(QStringLiteral("Form1"));
  resize(320, 240);
  // The window is the parent, so Qt deletes the button with it.
  Button1 = new QPushButton(QStringLiteral("Button1"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  onClick(Button1, this, &TStart::Button1Click);
}

void TStart::Button1Click() {
  app_.engine.userInterface.showModalMessage(app_.engine.store.get(slot::speed));
}

}  // namespace kandrel
