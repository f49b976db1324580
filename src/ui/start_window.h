#pragma once

#include <QWidget>

#include "ui/window_set.h"

class QPushButton;

namespace kandrel {

// The start window, created and never shown; its button shows the speed the plugin sent.
class StartWindow : public QWidget {
  Q_OBJECT

 public:
  explicit StartWindow(AppContext& app);

  void showSpeed();

  QPushButton* speedButton;

 private:
  AppContext& app_;
};

}  // namespace kandrel
