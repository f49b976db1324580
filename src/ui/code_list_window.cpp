/*
 * Lists the codes of the Hof file in two tables that share one window, with one of them visible at
 * a time. toggle() picks the table and shows or hides the window. A show event starts readTimer_,
 * whose tick reads the file and refills both tables, the hidden one too. A click on a column title
 * then sorts the cells as they stand: the rows are read back from the table, sorted and written
 * again. Each table has its own click state, which is reset when new content arrives.
 */
#include "ui/code_list_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "bar/panel_placement.h"
#include "context/engine_context.h"
#include "ibis/hof_codes.h"
#include "ui/handler_guard.h"
#include "ui/overlay_look.h"

namespace kandrel {
namespace {

constexpr int kDesignWidth = 780;
constexpr int kDesignHeight = 470;
constexpr int kDesignAlpha = 205;
// The read comes this long after the show event, which gives the event loop time to paint the
// window first.
constexpr int kReadDelayMs = 50;

QTableWidget* makeGrid(QWidget* window, const char* name, const QStringList& titles) {
  auto* grid = new QTableWidget(0, static_cast<int>(titles.size()), window);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setHorizontalHeaderLabels(titles);
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setShowGrid(true);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // sectionClicked, on which the sorting hangs, comes only from clickable sections. The table's
  // own sorting stays off, as is its default; it would move rows while fill() is still writing
  // them.
  grid->horizontalHeader()->setSectionsClickable(true);

  QPalette cells = grid->palette();
  cells.setColor(QPalette::Base, Qt::black);
  cells.setColor(QPalette::Text, Qt::white);
  grid->setPalette(cells);
  QPalette titleRow = grid->horizontalHeader()->palette();
  titleRow.setColor(QPalette::ButtonText, Qt::black);
  grid->horizontalHeader()->setPalette(titleRow);
  return grid;
}

// Each row gets one text for each column, empty where no cell is set, so that a sort by any column
// finds its text.
std::vector<TextRow> rowsOf(const QTableWidget& grid) {
  std::vector<TextRow> rows(static_cast<std::size_t>(grid.rowCount()));
  for (int row = 0; row < grid.rowCount(); ++row) {
    for (int column = 0; column < grid.columnCount(); ++column) {
      const QTableWidgetItem* cell = grid.item(row, column);
      rows[static_cast<std::size_t>(row)].push_back(cell ? cell->text().toStdString()
                                                         : std::string());
    }
  }
  return rows;
}

// clearContents() deletes the old cells but keeps the column titles. The row count is set before
// the cells, because setItem() needs the row to exist.
void fill(QTableWidget& grid, const std::vector<TextRow>& rows) {
  grid.clearContents();
  grid.setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < grid.rowCount(); ++row) {
    const TextRow& texts = rows[static_cast<std::size_t>(row)];
    for (int column = 0; column < static_cast<int>(texts.size()); ++column) {
      // The table owns the new item and deletes it when the cell is cleared or replaced.
      grid.setItem(
          row, column,
          new QTableWidgetItem(QString::fromStdString(texts[static_cast<std::size_t>(column)])));
    }
  }
}

// The texts must stand in the order of the grid's titles, here code and then name, since fill()
// places them by position.
std::vector<TextRow> textRows(const std::vector<DestinationCodeRow>& codes) {
  std::vector<TextRow> rows;
  for (const auto& code : codes) rows.push_back({code.code, code.name});
  return rows;
}

// Five texts for the five columns of tripGrid_, in the order of its titles.
std::vector<TextRow> textRows(const std::vector<TripRow>& trips) {
  std::vector<TextRow> rows;
  for (const auto& trip : trips) {
    rows.push_back({trip.line, trip.route, trip.start, trip.destination, trip.destinationCode});
  }
  return rows;
}

}  // namespace

CodeListWindow::CodeListWindow(EngineContext& engine) : engine_(engine) {
  setObjectName(QStringLiteral("codeListWindow"));
  setWindowTitle(QStringLiteral("IBIS Codes"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::normal});
  resize(kDesignWidth, kDesignHeight);

  // The destination codes, frameless and scrolled by the pixel, hidden at first; their titles stay
  // German in every language (the trips' titles are captions).
  destinationGrid_ =
      makeGrid(this, "destinationGrid", {QStringLiteral("Ziel-Code"), QStringLiteral("Ziel")});
  destinationGrid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  destinationGrid_->setFrameShape(QFrame::NoFrame);
  destinationGrid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  destinationGrid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  destinationGrid_->hide();
  tripGrid_ = makeGrid(this, "tripGrid",
                       {QStringLiteral("Linie"), QStringLiteral("Route"), QStringLiteral("Start"),
                        QStringLiteral("Ziel"), QStringLiteral("Ziel-Code")});
  tripGrid_->setSelectionMode(QAbstractItemView::SingleSelection);

  damageNotice_ = new QLabel(this);
  damageNotice_->setObjectName(QStringLiteral("damageNotice"));
  damageNotice_->setStyleSheet(QStringLiteral("color: yellow;"));
  damageNotice_->setWordWrap(true);
  damageNotice_->setTextFormat(Qt::PlainText);
  damageNotice_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(destinationGrid_);
  layout->addWidget(tripGrid_);
  layout->addWidget(damageNotice_);

  readTimer_ = new QTimer(this);
  readTimer_->setObjectName(QStringLiteral("readTimer"));
  readTimer_->setInterval(kReadDelayMs);
  connect(readTimer_, &QTimer::timeout, this,
          [this] { runGuarded(this, engine_.language, [this] { readHofFile(); }); });

  // Each lambda keeps copies of the two pointers, as the loop's variables are gone when a click
  // comes. The click states they point to are members and live as long as the window.
  for (const auto& [grid, order] :
       {std::pair{destinationGrid_, &destinationOrder_}, std::pair{tripGrid_, &tripOrder_}}) {
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, grid, order](int column) { sortByTitleClick(*grid, *order, column); });
  }
}

// The present height goes into the calculation; the constructor has set it to 470.
void CodeListWindow::setUp(int barHeight) {
  const QRect screen = screenArea();
  const Box box = codeListBox({screen.width(), screen.height()}, barHeight, height());
  resize(box.width, box.height);
  move(box.left, box.top);
}

// With the trips open, asking for the destinations swaps the tables in place, and asking for them
// once more hides the window. A hidden window opens with the table asked for, even if that was the
// last one seen.
void CodeListWindow::toggle(Grid grid) {
  QTableWidget* const shown = grid == Grid::destinations ? destinationGrid_ : tripGrid_;
  QTableWidget* const other = grid == Grid::destinations ? tripGrid_ : destinationGrid_;
  if (isVisible() && shown->isVisible()) {
    hide();
    return;
  }
  shown->setVisible(true);
  other->setVisible(false);
  // Showing reads the Hof file anew; switching grids in an open window does not.
  show();
}

// A second showing within the delay starts the wait anew, so the two lead to one read.
void CodeListWindow::onShown() { readTimer_->start(); }

void CodeListWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, engine_.language, *event, [this] { onShown(); });
}

void CodeListWindow::readHofFile() {
  // The timer repeats, so it is stopped before the read: a read that fails is then not tried again
  // every 50 ms.
  readTimer_->stop();
  refreshGrids();
}

void CodeListWindow::refreshGrids() {
  std::vector<DestinationCodeRow> codes;
  std::vector<TripRow> trips;
  const HofReadResult result = readHofCodes(engine_.programDir, codes, trips);
  // Without a job file there is nothing to read: the grids keep their rows.
  if (!result.listsReplaced) return;

  auto codeRows = textRows(codes);
  auto tripRows = textRows(trips);
  // Column 0 is the code for the destinations and the line for the trips.
  sortRowsByColumn(codeRows, 0, SortDirection::ascending);
  sortRowsByColumn(tripRows, 0, SortDirection::ascending);

  // Drawn once, with the new content.
  setUpdatesEnabled(false);
  fill(*destinationGrid_, codeRows);
  fill(*tripGrid_, tripRows);
  // The new rows are in ascending order of column 0, so the clicks made on the old rows no longer
  // describe them.
  destinationOrder_.reset();
  tripOrder_.reset();
  // Also hides the notice of an earlier read once the file is sound. The rows that were read are
  // shown in both cases.
  damageNotice_->setVisible(result.scan.damaged());
  if (result.scan.damaged()) {
    const std::string notice = engine_.language.textWith(
        TextKey::hofFileDamaged, std::to_string(result.scan.damagedLineIndex + 1));
    damageNotice_->setText(QString::fromStdString(notice));
    engine_.log.note(notice);
  }
  // Turning updates back on asks for the repaint that was held back while the cells changed.
  setUpdatesEnabled(true);
}

// Works on the cells alone and does not read the file. The click state is passed by reference and
// kept between clicks, so the direction can depend on the clicks before.
void CodeListWindow::sortByTitleClick(QTableWidget& grid, ColumnClickSort& order, int column) {
  auto rows = rowsOf(grid);
  sortRowsByColumn(rows, static_cast<std::size_t>(column),
                   order.click(static_cast<std::size_t>(column)));
  fill(grid, rows);
}

}  // namespace kandrel
