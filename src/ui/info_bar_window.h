#pragma once

#include <string>

#include <QWidget>

#include "overlay/info_bar.h"
#include "ui/window_set.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kandrel {

class ClickLabel;

// The info bar, the program's main window: a thin strip at the top right of the screen with the
// simulator clock, delay and speed (clockLine), passengers and stops (passengerLine) and the
// temperatures or the job's state (temperatureLine). Its set-up loads the speed cameras and the job
// and starts the reader; showing it starts the program's timers.
class InfoBarWindow : public QWidget {
  Q_OBJECT

 public:
  explicit InfoBarWindow(AppContext& app);

  void setUp();
  void onShown();
  void toggleMenu();
  void confirmSchedule();
  void finishTour();

  // Refreshes the lines that are due and watches the career application's files.
  void refresh();

  // The accident handling's line of damages replaces the passenger line until released.
  void showDamageLine(const std::string& text);
  void releaseDamageLine();
  // A notice for the driver over the passenger line for a while.
  void showNotice(const std::string& text);

  const InfoBar& bar() const { return bar_; }

  QWidget* linesPanel;
  QLabel* clockLine;
  QLabel* passengerLine;
  QWidget* rightPanel;
  ClickLabel* temperatureLine;
  QWidget* buttonPanel;
  QPushButton* finishButton;
  ClickLabel* menuLabel;
  QTimer* refreshTimer;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  BarSettings settings() const;
  // Puts the bar's lines on the labels and the finish state on both finish buttons.
  void render();

  AppContext& app_;
  InfoBar bar_;
};

}  // namespace kandrel
