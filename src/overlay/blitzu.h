#pragma once

#include <QWidget>

#include "app/window_set.h"

class QTimer;

namespace kandrel {

// The speed camera flash: a red veil over the whole screen for 200 ms.
class TBlitz : public QWidget {
  Q_OBJECT

 public:
  explicit TBlitz(AppContext& app);

  void FormShow();
  void Timer1Timer();

  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppContext& app_;
};

}  // namespace kandrel
