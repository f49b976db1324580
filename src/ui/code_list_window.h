#pragma once

#include <QWidget>

#include "bar/column_click_sort.h"

class QLabel;
class QTableWidget;
class QTimer;

namespace kandrel {

class EngineContext;

// The code list window: the destination codes (destinationGrid) and the trips (tripGrid) of the
// job's Hof file, one grid visible at a time. Reads the file anew each time it is shown.
class CodeListWindow : public QWidget {
  Q_OBJECT

 public:
  enum class Grid { destinations, trips };

  explicit CodeListWindow(EngineContext& engine);

  // Sizes and places the window below a bar of `barHeight` at the top.
  void setUp(int barHeight);
  // Shows `grid` (the window too), or hides the window when it shows that grid already.
  void toggle(Grid grid);
  void readHofFile();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void onShown();
  void refreshGrids();
  void sortByTitleClick(QTableWidget& grid, ColumnClickSort& order, int column);

  EngineContext& engine_;
  QTableWidget* destinationGrid_;
  QTableWidget* tripGrid_;
  // Says that the Hof file is damaged and only the rows before the fault are listed.
  QLabel* damageNotice_;
  QTimer* readTimer_;
  ColumnClickSort destinationOrder_;
  ColumnClickSort tripOrder_;
};

}  // namespace kandrel
