#pragma once

#include <QWidget>

#include "app/window_set.h"
#include "overlay/text_rows_sort.h"

class QLabel;
class QTableWidget;
class QTimer;

namespace kandrel {

// The code list window: the destination codes (StringGrid1) and the trips (StringGrid2) of the
// job's Hof file, one grid visible at a time as the menu panel chooses. Reads the file anew each
// time it is shown.
class TIBISListe : public QWidget {
  Q_OBJECT

 public:
  explicit TIBISListe(AppContext& app);

  void FormCreate();
  void FormShow();
  void Timer1Timer();

  QTableWidget* StringGrid1;
  QTableWidget* StringGrid2;
  // Says that the Hof file is damaged and only the rows before the fault are listed.
  QLabel* DamageNotice;
  QTimer* Timer1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refreshGrids();
  void sortByTitleClick(QTableWidget& grid, ColumnClickSort& order, int column);

  AppContext& app_;
  ColumnClickSort grid1Order_;
  ColumnClickSort grid2Order_;
};

}  // namespace kandrel
