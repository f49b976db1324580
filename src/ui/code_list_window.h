#pragma once

#include <QWidget>

#include "overlay/text_rows_sort.h"
#include "ui/window_set.h"

class QLabel;
class QTableWidget;
class QTimer;

namespace kandrel {

// The code list window: the destination codes (destinationGrid) and the trips (tripGrid) of the
// job's Hof file, one grid visible at a time as the menu panel chooses. Reads the file anew each
// time it is shown.
class CodeListWindow : public QWidget {
  Q_OBJECT

 public:
  explicit CodeListWindow(AppContext& app);

  void setUp();
  void onShown();
  void readHofFile();

  QTableWidget* destinationGrid;
  QTableWidget* tripGrid;
  // Says that the Hof file is damaged and only the rows before the fault are listed.
  QLabel* damageNotice;
  QTimer* readTimer;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void refreshGrids();
  void sortByTitleClick(QTableWidget& grid, ColumnClickSort& order, int column);

  AppContext& app_;
  ColumnClickSort destinationOrder_;
  ColumnClickSort tripOrder_;
};

}  // namespace kandrel
