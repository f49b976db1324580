#pragma once

#include <string>

#include <QWidget>

#include "app/window_set.h"
#include "overlay/info_bar.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kandrel {

class ClickLabel;

// The info bar, the program's main window: a thin strip at the top right of the screen with the
// simulator clock, delay and speed (Label2), passengers and stops (Label4) and the temperatures or
// the job's state (Label5). Its creation handler loads the speed cameras and the job and starts
// the reader; its show handler starts the program's timers.
class TInfoleiste : public QWidget {
  Q_OBJECT

 public:
  explicit TInfoleiste(AppContext& app);

  void FormCreate();
  void FormShow();
  void Timer1Timer();
  void Label1Click();
  void Label5Click();
  void Button1Click();

  // Refreshes the lines that are due and watches the career application's files.
  void leisteKomplettAktualisieren();

  // The accident handling's line of damages replaces the passenger line until released.
  void showDamageLine(const std::string& text);
  void releaseDamageLine();

  const InfoBar& bar() const { return bar_; }

  QWidget* Panel2;
  QLabel* Label2;
  QLabel* Label4;
  QWidget* Panel3;
  ClickLabel* Label5;
  QWidget* Panel1;
  QPushButton* Button1;
  ClickLabel* Label1;
  QTimer* Timer1;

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
