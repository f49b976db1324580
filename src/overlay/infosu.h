#pragma once

#include <QWidget>

#include "app/window_set.h"

class QPushButton;

namespace kandrel {

// The menu panel: the actions of a running job, opened from the info bar's menu label.
class TInfos : public QWidget {
  Q_OBJECT

 public:
  explicit TInfos(AppContext& app);

  void FormCreate();
  void FormShow();

  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button6Click();
  void Button7Click();
  void Button8Click();
  void Button9Click();

  QWidget* Panel4;
  QPushButton* Button6;
  QPushButton* Button7;
  QPushButton* Button8;
  QPushButton* Button5;
  QWidget* Panel1;
  QPushButton* Button3;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button4;
  QPushButton* Button9;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The code list window shows one of its two grids; the buttons switch between them.
  void toggleCodeList(QWidget& grid, QWidget& otherGrid);

  AppContext& app_;
};

}  // namespace kandrel
