/*
 * Shows the destination codes and the trips of the job's Hof file in two tables that a click on a
 * column title sorts. Showing the window starts a short timer whose tick stops it, reads the file,
 * turns the rows into plain texts, sorts them by their first column and writes them into the
 * cells. From then on the cells are the only copy of the data, so a title click reads the rows
 * back out of them, sorts and refills. Each table has its own ColumnClickSort, which is reset
 * whenever freshly read rows come in.
 */
#include "ibis/mainu.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "app/engine_context.h"
#include "app/handler_guard.h"
#include "app/overlay_window.h"
#include "ibis/hof_codes.h"
#include "overlay/infoleisteu.h"
#include "overlay/panel_placement.h"

namespace kandrel {
namespace {

constexpr int kDesignWidth = 780;
constexpr int kDesignHeight = 470;
constexpr int kDesignAlpha = 205;
constexpr int kReadDelayMs = 50;

// The number of titles fixes the number of columns; rows come later through fill. The window is
// the parent and so owns the table.
QTableWidget* makeGrid(QWidget* window, const char* name, const QStringList& titles) {
  auto* grid = new QTableWidget(0, static_cast<int>(titles.size()), window);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setHorizontalHeaderLabels(titles);
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setShowGrid(true);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // QHeaderView emits sectionClicked only for clickable sections, and the sorting hangs on that
  // signal.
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

// Gives back the rows as the table shows them, so a sort by title click works on the order left by
// the sort before it.
std::vector<TextRow> rowsOf(const QTableWidget& grid) {
  std::vector<TextRow> rows(static_cast<std::size_t>(grid.rowCount()));
  for (int row = 0; row < grid.rowCount(); ++row) {
    for (int column = 0; column < grid.columnCount(); ++column) {
      const QTableWidgetItem* cell = grid.item(row, column);
      // item() is null for a cell that was never set. It becomes an empty text, so each row keeps
      // one text per column and a column number is a valid index into it.
      rows[static_cast<std::size_t>(row)].push_back(cell ? cell->text().toStdString()
                                                         : std::string());
    }
  }
  return rows;
}

// The row count has to be set before the cells, because setItem needs an existing row. The table
// takes ownership of the new items, and clearContents has deleted the old ones. A row may not hold
// more texts than the table has columns: two for StringGrid1, five for StringGrid2.
void fill(QTableWidget& grid, const std::vector<TextRow>& rows) {
  grid.clearContents();
  grid.setRowCount(static_cast<int>(rows.size()));
  for (int row = 0; row < grid.rowCount(); ++row) {
    const TextRow& texts = rows[static_cast<std::size_t>(row)];
    for (int column = 0; column < static_cast<int>(texts.size()); ++column) {
      grid.setItem(
          row, column,
          new QTableWidgetItem(QString::fromStdString(texts[static_cast<std::size_t>(column)])));
    }
  }
}

// The order of the texts must match the titles given to StringGrid1: column 0 is the code, column
// 1 the name.
std::vector<TextRow> textRows(const std::vector<DestinationCodeRow>& codes) {
  std::vector<TextRow> rows;
  for (const auto& code : codes) rows.push_back({code.code, code.name});
  return rows;
}

// The five texts follow the titles of StringGrid2. Start and destination are empty for a trip
// whose stop list never came, but they still take their columns, so the destination code stays in
// column 4.
std::vector<TextRow> textRows(const std::vector<TripRow>& trips) {
  std::vector<TextRow> rows;
  for (const auto& trip : trips) {
    rows.push_back({trip.line, trip.route, trip.start, trip.destination, trip.destinationCode});
  }
  return rows;
}

}  // namespace

TIBISListe::TIBISListe(AppContext& app) : app_(app) {
  setObjectName(QStringLiteral("IBISListe"));
  setWindowTitle(QStringLiteral("IBIS Codes"));
  applyOverlayLook(*this, {Qt::black, kDesignAlpha, WindowFrame::normal});
  resize(kDesignWidth, kDesignHeight);

  // The titles of StringGrid1 stay German in every language.
  StringGrid1 =
      makeGrid(this, "StringGrid1", {QStringLiteral("Ziel-Code"), QStringLiteral("Ziel")});
  StringGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  StringGrid1->setFrameShape(QFrame::NoFrame);
  StringGrid1->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Only the trips are visible at first. Both tables share the layout, and a hidden one takes no
  // room, so the visible one fills the window.
  StringGrid1->hide();
  StringGrid2 = makeGrid(this, "StringGrid2",
                         {QStringLiteral("Linie"), QStringLiteral("Route"), QStringLiteral("Start"),
                          QStringLiteral("Ziel"), QStringLiteral("Ziel-Code")});
  StringGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  DamageNotice = new QLabel(this);
  DamageNotice->setObjectName(QStringLiteral("DamageNotice"));
  DamageNotice->setStyleSheet(QStringLiteral("color: yellow;"));
  DamageNotice->setWordWrap(true);
  DamageNotice->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(StringGrid1);
  layout->addWidget(StringGrid2);
  layout->addWidget(DamageNotice);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kReadDelayMs);
  connect(Timer1, &QTimer::timeout, this, [this] { runGuarded(this, [this] { Timer1Timer(); }); });

  connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { sortByTitleClick(*StringGrid1, grid1Order_, column); });
  connect(StringGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { sortByTitleClick(*StringGrid2, grid2Order_, column); });
}

// Needs the bar window to exist with its final height, since the box is worked out from it. The
// height passed for this window is the one the constructor set, 470.
void TIBISListe::FormCreate() {
  const QRect screen = screenArea();
  const Box box =
      codeListBox({screen.width(), screen.height()}, app_.windows.Infoleiste->height(), height());
  resize(box.width, box.height);
  move(box.left, box.top);
}

// Starting a QTimer that already runs restarts its wait, so a second show within 50 ms still leads
// to a single read.
void TIBISListe::FormShow() { Timer1->start(); }

void TIBISListe::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runGuarded(this, [this] { FormShow(); });
}

void TIBISListe::Timer1Timer() {
  // A QTimer repeats until it is stopped. Stopping it before the read means that a read that
  // throws is not tried again every 50 ms.
  Timer1->stop();
  refreshGrids();
}

// Reads into fresh local lists and touches the tables only after the read has returned. A job file
// that names a Hof file that cannot be found still counts as replaced: both lists are empty then,
// and the tables are cleared.
void TIBISListe::refreshGrids() {
  std::vector<DestinationCodeRow> codes;
  std::vector<TripRow> trips;
  const HofReadResult result = readHofCodes(app_.engine.programDir, codes, trips);
  // Without a job file there is nothing to read: the grids keep their rows.
  if (!result.listsReplaced) return;

  auto codeRows = textRows(codes);
  auto tripRows = textRows(trips);
  sortRowsByColumn(codeRows, 0, SortDirection::ascending);
  sortRowsByColumn(tripRows, 0, SortDirection::ascending);

  // Drawn once, with the new content.
  setUpdatesEnabled(false);
  fill(*StringGrid1, codeRows);
  fill(*StringGrid2, tripRows);
  // The click state described the old rows; the new ones are already sorted by column 0.
  grid1Order_.reset();
  grid2Order_.reset();
  // Set on each refresh, so a notice from a damaged file goes away once a whole one has been read.
  DamageNotice->setVisible(result.scan.damaged());
  if (result.scan.damaged()) {
    DamageNotice->setText(
        QStringLiteral("The Hof file is damaged at line %1: only the rows before it are listed.")
            .arg(result.scan.damagedLineIndex + 1));
  }
  setUpdatesEnabled(true);
}

// ColumnClickSort decides the direction from the clicked column and the state it keeps, so each
// table must pass its own order object. Asking it counts as a click and must happen once per
// click.
void TIBISListe::sortByTitleClick(QTableWidget& grid, ColumnClickSort& order, int column) {
  auto rows = rowsOf(grid);
  sortRowsByColumn(rows, static_cast<std::size_t>(column),
                   order.click(static_cast<std::size_t>(column)));
  fill(grid, rows);
}

}  // namespace kandrel
