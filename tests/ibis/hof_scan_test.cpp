/*
 * Runs scanHofLines over a table of small line lists and compares the rows and the damage it
 * reports. The scanner gets lines already split and without line ends, so neither files nor
 * encodings play a part. Each case gives the input and the expected rows; cases of broken input
 * also give the kind of damage and where it lies. Rows expected beside damage show that what was
 * read before the fault is kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ibis/hof_rows_printing.h"
#include "ibis/hof_scan.h"

namespace kandrel {
namespace {

// The last two members have defaults, so a case without damage leaves them out.
struct ScanCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<DestinationCodeRow> destinations;
  std::vector<TripRow> trips;
  HofDamage damage = HofDamage::none;
  std::size_t damagedLineIndex = 0;
};

// A trip line splits before its last two characters, not bytes: 501 gives 5 and 01, 7 gives an
// empty first part and 7, and N1Ü gives N and 1Ü although Ü takes two bytes in UTF-8. The third
// line after the trip header fills the row's last field. A stop list supplies the first and last
// stop of the trip read just before it, so a list of 1 puts the same name in both places.
std::vector<ScanCase> scanCases() {
  // In a list entry the code stands between the first and second tab and the name between the
  // second and third, so an entry lacking the closing tab, as in "\t8\tRing", loses its name.
  // Single sections skip codes they have seen; list codes are not remembered. Hence 9 appears
  // twice from a list, once more from the first single section, and is skipped in the second.
  // Damage ends the scan: after the stop count "drei", the valid [addterminus] section further
  // down gives no row.
  return {
      {"no sections", {"[friendlyname]", "Bus", "[end]"}, {}, {}},
      {"a code already listed is skipped",
       {"[addterminus]", "0", "Depot", "[addterminus]", "10", "Markt", "[addterminus]", "0",
        "Bahnhof"},
       {{"0", "Depot"}, {"10", "Markt"}},
       {}},
      {"codes are compared without regard to case",
       {"[addterminus]", "A1", "Nord", "[addterminus_allexit]", "a1", "Süd", "[addterminus]", "Ä2",
        "Ost", "[addterminus]", "ä2", "West"},
       {{"A1", "Nord"}, {"Ä2", "Ost"}},
       {}},
      {"tabs are removed and the header may carry more text",
       {"[addterminus] Hauptbahnhof", "\t4\t2", "Haupt\tbahnhof"},
       {{"42", "Hauptbahnhof"}},
       {}},
      {"list entries with and without the all-exit marker",
       {"[addterminus_list]", "{ALLEX}\t5\tDepot\t", "\t7\tNordring\t", "[end]"},
       {{"5", "Depot"}, {"7", "Nordring"}},
       {}},
      {"a list entry without a tab has an empty code and name",
       {"[addterminus_list]", "Leerfahrt", "\t8\tRing", "[end]"},
       {{"", ""}, {"8", ""}},
       {}},
      {"an empty code listed by a single section is not listed again",
       {"[addterminus]", "", "Sonderfahrt", "[addterminus_list]", "Leerfahrt", "[end]"},
       {{"", "Sonderfahrt"}},
       {}},
      {"list codes do not enter the seen set",
       {"[addterminus_list]", "\t9\tA\t", "\t9\tB\t", "[end]", "[addterminus]", "9", "C",
        "[addterminus]", "9", "D"},
       {{"9", "A"}, {"9", "B"}, {"9", "C"}},
       {}},
      {"a trip with a stop list of 3",
       {"[infosystem_trip]", "12301", "Linie 123", "17", "[infosystem_busstop_list]", "3", "A", "B",
        "C"},
       {},
       {{"123", "01", "A", "C", "17"}}},
      {"a stop list of 1 makes start and destination the same",
       {"[infosystem_trip]", "12301", "", "17", "[infosystem_busstop_list]", "\t1", "A"},
       {},
       {{"123", "01", "A", "A", "17"}}},
      {"a stop list fills the latest trip only",
       {"[infosystem_trip]", "501", "", "1", "[infosystem_trip]", "502", "", "2",
        "[infosystem_busstop_list]", "2", "X", "Y"},
       {},
       {{"5", "01", "", "", "1"}, {"5", "02", "X", "Y", "2"}}},
      {"a stop list before the first trip fills nothing",
       {"[infosystem_busstop_list]", "2", "X", "Y", "[infosystem_trip]", "12301", "", "17"},
       {},
       {{"123", "01", "", "", "17"}}},
      {"short trip texts and letters of several bytes",
       {"[infosystem_trip]", "7", "", "1", "[infosystem_trip]", "", "", "2", "[infosystem_trip]",
        "N1Ü", "", "3"},
       {},
       {{"", "7", "", "", "1"}, {"", "", "", "", "2"}, {"N", "1Ü", "", "", "3"}}},
      {"a single section past the end keeps the rows before it",
       {"[addterminus]", "1", "Markt", "[addterminus]", "2"},
       {{"1", "Markt"}},
       {},
       HofDamage::sectionRunsPastEnd,
       3},
      {"a list without its end keeps its entries",
       {"[addterminus_list]", "\t1\tMarkt\t", "\t2\tDom\t"},
       {{"1", "Markt"}, {"2", "Dom"}},
       {},
       HofDamage::listWithoutEnd,
       0},
      {"a trip past the end",
       {"[addterminus]", "1", "Markt", "[infosystem_trip]", "12301", ""},
       {{"1", "Markt"}},
       {},
       HofDamage::sectionRunsPastEnd,
       3},
      {"a stop count that is no whole number",
       {"[infosystem_trip]", "12301", "", "17", "[infosystem_busstop_list]", "drei", "A",
        "[addterminus]", "1", "X"},
       {},
       {{"123", "01", "", "", "17"}},
       HofDamage::badStopCount,
       4},
      {"a stop count of 0",
       {"[infosystem_trip]", "12301", "", "17", "[infosystem_busstop_list]", "0"},
       {},
       {{"123", "01", "", "", "17"}},
       HofDamage::badStopCount,
       4},
      {"more stops counted than lines left",
       {"[infosystem_trip]", "12301", "", "17", "[infosystem_busstop_list]", "3", "A", "B"},
       {},
       {{"123", "01", "", "", "17"}},
       HofDamage::sectionRunsPastEnd,
       4},
  };
}

TEST(HofScanTest, SectionsGiveTheirRows) {
  for (const ScanCase& c : scanCases()) {
    SCOPED_TRACE(c.what);
    // Fresh lists for each case, as rows left by an earlier one would spoil the comparison.
    std::vector<DestinationCodeRow> destinations;
    std::vector<TripRow> trips;
    const HofScanResult result = scanHofLines(c.lines, destinations, trips);
    EXPECT_EQ(destinations, c.destinations);
    EXPECT_EQ(trips, c.trips);
    EXPECT_EQ(result.damage, c.damage);
    // Without damage the table's index is only a default, so it is not compared.
    if (c.damage != HofDamage::none) {
      EXPECT_EQ(result.damagedLineIndex, c.damagedLineIndex);
    }
  }
}

}  // namespace
}  // namespace kandrel
