#include "ui/qt_user_interface.h"

#include <memory>

#include <QThread>

#include "ui/handler_guard.h"
#include "ui/overlay_look.h"

namespace kandrel {

void QtUserInterface::showModalMessage(const std::string& text) {
  if (QThread::currentThread() == thread()) {
    showMessageBox(nullptr, text);
    return;
  }
  auto shown = std::make_shared<bool>(false);
  {
    std::lock_guard guard(lock_);
    if (shutDown_) return;
  }
  post([this, text, shown] {
    showMessageBox(nullptr, text);
    std::lock_guard guard(lock_);
    *shown = true;
    closed_.notify_all();
  });
  std::unique_lock guard(lock_);
  closed_.wait(guard, [&] { return *shown || shutDown_; });
}

void QtUserInterface::post(std::function<void()> action) {
  // A posted action is a handler like any other: its failure is shown, never thrown into the
  // event loop.
  QMetaObject::invokeMethod(
      this, [this, action = std::move(action)] { runGuarded(nullptr, *language_, action); },
      Qt::QueuedConnection);
}

void QtUserInterface::shutDown() {
  std::lock_guard guard(lock_);
  shutDown_ = true;
  closed_.notify_all();
}

}  // namespace kandrel
