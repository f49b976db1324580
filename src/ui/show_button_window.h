#pragma once

#include <QWidget>

#include "ui/window_set.h"

class QPushButton;

namespace kandrel {

// The show button window: while the overlay is faded out, it brings it back. With the settings
// panel's small symbol option it is a narrow "A" at the left screen edge.
class ShowButtonWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ShowButtonWindow(AppContext& app);

  void setUp();
  void onShown();
  void showOverlay();

  QPushButton* showButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Left edge of the full-size window: a fifth of the screen width from the right.
  static int designLeft();

  AppContext& app_;
};

}  // namespace kandrel
