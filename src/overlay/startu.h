#pragma once

#include <QWidget>

#include "app/window_set.h"

class QPushButton;

namespace kandrel {

// The start window, created and never shown; its button shows the speed the plugin sent.
class TStart : public QWidget {
  Q_OBJECT

 public:
  explicit TStart(AppContext& app);

  void Button1Click();

  QPushButton* Button1;

 private:
  AppContext& app_;
};

}  // namespace kandrel
