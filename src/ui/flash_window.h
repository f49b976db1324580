#pragma once

#include <QWidget>

#include "ui/window_set.h"

class QTimer;

namespace kandrel {

// The speed camera flash: a red veil over the whole screen for 200 ms.
class FlashWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FlashWindow(AppContext& app);

  void onShown();
  void endFlash();

  QTimer* flashTimer;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& app_;
};

}  // namespace kandrel
