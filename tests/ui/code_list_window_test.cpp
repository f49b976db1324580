/*
 * Opens the code list window on a small Hof file and compares its two grids, column by column,
 * with the expected rows. The job file names the Hof file, and each opening starts readTimer,
 * whose stopping tells the tests that the reading is over. Tests that change either file therefore
 * write it first and then open the window again.
 */
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

#include "ui/code_list_window.h"
#include "ui/info_bar_window.h"
#include "ui/panel_fixture.h"
#include "ui/process_events_until.h"

namespace kandrel {
namespace {

// The termini stand as 9, 10, 1, which is neither text nor number order, so sorting shows. The
// line of a trip is its number without the last two digits: 4201 gives 42 and 10302 gives 103.
// Only the first trip has a list of stops.
constexpr std::string_view kHofFile =
    "[addterminus]\r\n9\r\nDepot\r\n"
    "[addterminus]\r\n10\r\nNordring\r\n"
    "[addterminus]\r\n1\r\nBahnhof\r\n"
    "[infosystem_trip]\r\n4201\r\nFahrt\r\n10\r\n"
    "[infosystem_busstop_list]\r\n2\r\nZOB\r\nNordring\r\n"
    "[infosystem_trip]\r\n10302\r\nFahrt\r\n9\r\n";

class CodeListWindowTest : public testing::PanelFixture {
 protected:
  void SetUp() override {
    folder.write("auftragInfos.cfg", "linie.hof\r\n");
    folder.write("linie.hof", kHofFile);
    start();
    // Cuts the timer's interval to 1 ms to keep the tests short.
    testing::control<QTimer>(&codeList(), "readTimer")->setInterval(1);
  }

  CodeListWindow& codeList() { return *set().codeList; }

  // Hides the window first, since showing one that is already open would be no new opening. The
  // wait relies on show() having started the timer: an idle timer would end it at once.
  void openAndRead() {
    codeList().hide();
    codeList().show();
    ASSERT_TRUE(testing::processEventsUntil(
        [&] { return !testing::control<QTimer>(&codeList(), "readTimer")->isActive(); }));
  }

  // Goes from the top row down, so a comparison covers the order as well. Every cell asked for
  // needs an item, even if its text is empty.
  static std::vector<std::string> column(const QTableWidget& grid, int index) {
    std::vector<std::string> texts;
    for (int row = 0; row < grid.rowCount(); ++row) {
      texts.push_back(grid.item(row, index)->text().toStdString());
    }
    return texts;
  }
  using Texts = std::vector<std::string>;
};

TEST_F(CodeListWindowTest, BothGridsSortedByTheirFirstColumnAsText) {
  openAndRead();
  const QTableWidget& codes = *testing::control<QTableWidget>(&codeList(), "destinationGrid");
  // As text "10" comes before "9"; by number the order would be 1, 9, 10. The names in the second
  // column show that whole rows moved.
  EXPECT_EQ(column(codes, 0), (Texts{"1", "10", "9"}));
  EXPECT_EQ(column(codes, 1), (Texts{"Bahnhof", "Nordring", "Depot"}));
  EXPECT_EQ(codes.horizontalHeaderItem(0)->text(), "Ziel-Code");
  EXPECT_EQ(codes.horizontalHeaderItem(1)->text(), "Ziel");

  const QTableWidget& trips = *testing::control<QTableWidget>(&codeList(), "tripGrid");
  EXPECT_EQ(column(trips, 0), (Texts{"103", "42"}));
  // Trip 10302 has no stops, so both its start and its destination stay empty, although its code 9
  // is listed as Depot.
  EXPECT_EQ(column(trips, 2), (Texts{"", "ZOB"}));
  EXPECT_EQ(column(trips, 3), (Texts{"", "Nordring"}));
  EXPECT_EQ(column(trips, 4), (Texts{"9", "10"}));
}

TEST_F(CodeListWindowTest, ReadsTheHofFileAnewAtEachOpeningOnly) {
  openAndRead();
  folder.write("linie.hof", "[addterminus]\r\n7\r\nHafen\r\n");
  // Twenty times the timer's interval, enough for a reading to show if the timer were still
  // running.
  QTest::qWait(20);
  EXPECT_EQ(testing::control<QTableWidget>(&codeList(), "destinationGrid")->rowCount(), 3)
      << "not while the window stays open";

  openAndRead();
  EXPECT_EQ(column(*testing::control<QTableWidget>(&codeList(), "destinationGrid"), 0),
            (Texts{"7"}));
  EXPECT_EQ(testing::control<QTableWidget>(&codeList(), "tripGrid")->rowCount(), 0);
}

TEST_F(CodeListWindowTest, WithoutAJobFileTheGridsKeepTheirRows) {
  openAndRead();
  // Without a job file no Hof file is named, and the rows of the first opening stay. A job file
  // naming a missing Hof file, further down, clears them.
  std::filesystem::remove(folder.file("auftragInfos.cfg"));
  openAndRead();
  EXPECT_EQ(testing::control<QTableWidget>(&codeList(), "destinationGrid")->rowCount(), 3);
  EXPECT_EQ(testing::control<QTableWidget>(&codeList(), "tripGrid")->rowCount(), 2);

  folder.write("auftragInfos.cfg", "fehlt.hof\r\n");
  openAndRead();
  EXPECT_EQ(testing::control<QTableWidget>(&codeList(), "destinationGrid")->rowCount(), 0)
      << "a Hof file not found empties both";
  EXPECT_EQ(testing::control<QTableWidget>(&codeList(), "tripGrid")->rowCount(), 0);
}

TEST_F(CodeListWindowTest, ATitleClickSortsByItsColumnAndAgainTurnsTheOrderRound) {
  openAndRead();
  QTableWidget& codes = *testing::control<QTableWidget>(&codeList(), "destinationGrid");
  // The destination grid starts out hidden, and its titles must be on screen to take a click.
  codes.show();
  QHeaderView& titles = *codes.horizontalHeader();
  const auto clickTitle = [&](int section) {
    // Aims 5 pixels inside the left edge of the section, at half the height of the titles.
    QTest::mouseClick(titles.viewport(), Qt::LeftButton, {},
                      QPoint(titles.sectionViewportPosition(section) + 5, titles.height() / 2));
  };
  clickTitle(1);
  EXPECT_EQ(column(codes, 1), (Texts{"Bahnhof", "Depot", "Nordring"}));
  EXPECT_EQ(column(codes, 0), (Texts{"1", "9", "10"}));
  clickTitle(1);
  EXPECT_EQ(column(codes, 1), (Texts{"Nordring", "Depot", "Bahnhof"}));

  // Restoring the minimised window neither reads the file anew nor loses the order.
  folder.write("linie.hof", "[addterminus]\r\n7\r\nHafen\r\n");
  minimiseAndRestore(codeList());
  QTest::qWait(20);
  // A new reading would have left the single row Hafen.
  EXPECT_EQ(column(codes, 1), (Texts{"Nordring", "Depot", "Bahnhof"}));
}

TEST_F(CodeListWindowTest, ADamagedHofFileShowsTheRowsBeforeTheFaultAndSaysSo) {
  folder.write("linie.hof", "[addterminus]\r\n5\r\nDepot\r\n[infosystem_trip]\r\n4201\r\n");
  openAndRead();
  EXPECT_EQ(column(*testing::control<QTableWidget>(&codeList(), "destinationGrid"), 0),
            (Texts{"5"}));
  EXPECT_TRUE(testing::control<QLabel>(&codeList(), "damageNotice")->isVisible());
  EXPECT_NE(
      testing::control<QLabel>(&codeList(), "damageNotice")->text().indexOf("damaged at line 4"),
      -1)
      << testing::control<QLabel>(&codeList(), "damageNotice")->text().toStdString();

  folder.write("linie.hof", kHofFile);
  openAndRead();
  EXPECT_FALSE(testing::control<QLabel>(&codeList(), "damageNotice")->isVisible());
}

TEST_F(CodeListWindowTest, PlacedAtTheLeftEdgeBelowTheBar) {
  EXPECT_EQ(codeList().pos(), QPoint(0, set().infoBar->height()));
  EXPECT_EQ(codeList().size(), QSize(768, 470));
  // The window has not been opened here, so isVisible would be false for both grids; isVisibleTo
  // tells which would show once it opens.
  EXPECT_TRUE(testing::control<QTableWidget>(&codeList(), "tripGrid")->isVisibleTo(&codeList()));
  EXPECT_FALSE(
      testing::control<QTableWidget>(&codeList(), "destinationGrid")->isVisibleTo(&codeList()));
}

}  // namespace
}  // namespace kandrel
