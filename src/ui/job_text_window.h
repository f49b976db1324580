#pragma once

#include <QWidget>

#include "ui/window_set.h"

class QLabel;
class QScrollArea;

namespace kandrel {

// The job text window: the job's instructions from "auftragText.txt", opened from the menu panel.
class JobTextWindow : public QWidget {
  Q_OBJECT

 public:
  explicit JobTextWindow(AppContext& app);

  void setUp();
  void onShown();
  void onClosed();

  QScrollArea* scrollArea;
  QLabel* textLabel;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  AppContext& app_;
};

}  // namespace kandrel
