#pragma once

#include <QWidget>

#include "app/window_set.h"

class QLabel;
class QScrollArea;

namespace kandrel {

// The job text window: the job's instructions from "auftragText.txt", opened from the menu panel.
class TAuftragAnzeige : public QWidget {
  Q_OBJECT

 public:
  explicit TAuftragAnzeige(AppContext& app);

  void FormCreate();
  void FormShow();
  void FormClose();

  QScrollArea* ScrollBox1;
  QLabel* Label1;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  AppContext& app_;
};

}  // namespace kandrel
