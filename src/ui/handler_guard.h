#pragma once

#include <exception>
#include <string>
#include <utility>

#include <QAbstractButton>
#include <QShowEvent>
#include <QWidget>

#include "i18n/language.h"
#include "ui/overlay_look.h"

namespace kandrel {

// Runs one event handler. A failure (a request file that cannot be written, say) ends the handler
// at that point and is shown to the driver; nothing escapes into the event loop, and the next
// event runs as usual.
template <class Handler>
void runGuarded(QWidget* owner, const Language& language, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& failure) {
    showMessageBox(owner, language.errorText(failure.what()));
  }
}

// A show event of the window system (a minimised window restored, a window exposed again) is no
// showing: a window's show handler runs for the program's own show() only.
inline bool isShowing(const QShowEvent& event) { return !event.spontaneous(); }

// Runs a window's show handler under the guard when the event is a showing.
template <class Handler>
void runShowHandler(QWidget* window, const Language& language, const QShowEvent& event,
                    Handler&& handler) {
  if (isShowing(event)) runGuarded(window, language, std::forward<Handler>(handler));
}

// Connects a button's click to a handler of its window, run under the guard.
template <class Window>
void onClick(QAbstractButton* button, Window* window, const Language& language,
             void (Window::*handler)()) {
  QObject::connect(button, &QAbstractButton::clicked, window, [window, &language, handler] {
    runGuarded(window, language, [&] { (window->*handler)(); });
  });
}

}  // namespace kandrel
