#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include <QObject>

#include "common/user_interface.h"
#include "i18n/language.h"

namespace kandrel {

// The engine's way to the user-interface thread: the thread that creates this object. A modal
// message asked for from another thread is shown there and the asking thread waits until it is
// closed; asked for on the user-interface thread itself, it is shown at once. Posted actions run
// under the handler guard, as every window handler does.
class QtUserInterface final : public QObject, public UserInterface {
  Q_OBJECT

 public:
  QtUserInterface() = default;

  void showModalMessage(const std::string& text) override;
  void post(std::function<void()> action) override;

  // The language a failing posted action is reported in; English until the program sets it.
  // Called on the user-interface thread.
  void setLanguage(const Language& language) { language_ = &language; }

  // The event loop has ended: threads waiting for a message are released, later ones return at
  // once, so stopping a thread that waits for a message cannot hang the program's exit.
  void shutDown();

 private:
  std::mutex lock_;
  std::condition_variable closed_;
  bool shutDown_ = false;
  const Language english_{std::filesystem::path()};
  const Language* language_ = &english_;  // read on the user-interface thread only
};

}  // namespace kandrel
