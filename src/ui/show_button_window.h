#pragma once

#include <QWidget>

class QPushButton;

namespace kandrel {

class EngineContext;

// The show button window: while the overlay is faded out, it brings it back. With the settings
// overlay's small symbol setting it is a narrow "A" at the left screen edge.
class ShowButtonWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ShowButtonWindow(EngineContext& engine);

  void setUp();

 Q_SIGNALS:
  void showClicked();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Left edge of the full-size window: a fifth of the screen width from the right.
  static int designLeft();
  void onShown();

  EngineContext& engine_;
  QPushButton* showButton_;
};

}  // namespace kandrel
