#pragma once

#include <QWidget>

#include "ui/window_set.h"

namespace kandrel {

// The break window, never shown: it stands for the driver's break state, which the engine context
// holds for the reader and the windows.
class BreakWindow : public QWidget {
  Q_OBJECT

 public:
  explicit BreakWindow(AppContext& app);

  // Reports a job file whose job kind is no whole number; the break rules then stay off.
  void setUp();

 private:
  AppContext& app_;
};

}  // namespace kandrel
