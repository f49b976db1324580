#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;

namespace kandrel {

class EngineContext;

// The job text window: the job's instructions from "auftragText.txt", opened from the menu panel.
class JobTextWindow : public QWidget {
  Q_OBJECT

 public:
  explicit JobTextWindow(EngineContext& engine);

  // Sizes the window and puts it left of a menu panel at `menuLeft`.
  void setUp(int menuLeft);

 Q_SIGNALS:
  // Placed beside the bar by whoever listens, before the text is read.
  void shown();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void onShown();
  void onClosed();

  EngineContext& engine_;
  QLabel* textLabel_;
};

}  // namespace kandrel
