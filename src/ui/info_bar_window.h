#pragma once

#include <optional>
#include <string>

#include <QWidget>

#include "bar/info_bar.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kandrel {

class ClickLabel;
class EngineContext;

// The info bar, the program's main window: a thin strip at the top right of the screen with the
// simulator clock, delay and speed (clockLine), passengers and stops (passengerLine) and the
// temperatures or the job's state (temperatureLine); while several devices ask to connect, a small
// line under the passenger line says how many (devicesAskLine). Its set-up loads the speed cameras
// and the job and starts the reader. It reads the overlay's settings for its refresh rate and what
// it shows.
class InfoBarWindow : public QWidget {
  Q_OBJECT

 public:
  explicit InfoBarWindow(EngineContext& engine);

  void setUp();
  // The job's start texts and the menu label in the job's language.
  void showStartTexts();
  void startRefreshing();
  void stopRefreshing();
  // Takes the schedule the temperature line offers; the timetable follows (scheduleConfirmed).
  void confirmSchedule();

  // Refreshes the lines that are due and watches the career application's files.
  void refresh();
  // Puts the bar's lines on the labels and tells whether a finish may be asked for now.
  void render();

  // The accident handling's line of damages replaces the passenger line until released.
  void showDamageLine(const std::string& text);
  void releaseDamageLine();
  // A notice for the driver over the passenger line for a while.
  void showNotice(const std::string& text);

  const InfoBar& bar() const { return bar_; }

 Q_SIGNALS:
  void shown();
  void menuClicked();
  void finishClicked();
  void scheduleConfirmed();
  void finishAllowedChanged(bool allowed);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  BarSettings settings() const;
  // While several devices ask to connect: one small line under the passenger line, no window.
  // True while it shows.
  bool showDevicesAsking();

  EngineContext& engine_;
  InfoBar bar_;
  QLabel* clockLine_;
  QLabel* passengerLine_;
  QLabel* devicesAskLine_;
  ClickLabel* temperatureLine_;
  QPushButton* finishButton_;
  ClickLabel* menuLabel_;
  QTimer* refreshTimer_;
  // Unknown until the first render, which always tells.
  std::optional<bool> finishAllowed_;
};

}  // namespace kandrel
