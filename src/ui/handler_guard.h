#pragma once

#include <exception>
#include <string>
#include <utility>

#include <QAbstractButton>
#include <QWidget>

#include "ui/overlay_window.h"

namespace kandrel {

// Runs one event handler. A failure (a request file that cannot be written, say) ends the handler
// at that point and is shown to the driver; nothing escapes into the event loop, and the next
// event runs as usual.
template <class Handler>
void runGuarded(QWidget* owner, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (const std::exception& failure) {
    showMessageBox(owner, std::string("Error: ") + failure.what());
  }
}

// Connects a button's click to a handler of its window, run under the guard.
template <class Window>
void onClick(QAbstractButton* button, Window* window, void (Window::*handler)()) {
  QObject::connect(button, &QAbstractButton::clicked, window,
                   [window, handler] { runGuarded(window, [&] { (window->*handler)(); }); });
}

}  // namespace kandrel
