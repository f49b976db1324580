/*
 * Checks how readHofCodes turns a program folder into destination and trip rows. Each test writes
 * auftragInfos.cfg, whose first line names a Hof file, puts that file where the case wants it, and
 * reads into two lists that the fixture fills beforehand. The returned result tells whether the
 * lists were replaced and whether the scan found damage, two things that vary independently.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "ibis/hof_codes.h"
#include "ibis/hof_rows_printing.h"
#include "ibis/hof_sample.h"

namespace kandrel {
namespace {

using testing::TempFolder;

constexpr const char* kSmallHof =
    "[addterminus]\r\n1\r\nMarkt\r\n[infosystem_trip]\r\n12301\r\n\r\n1\r\n";

class HofCodesTest : public ::testing::Test {
 protected:
  void writeJobFile(const std::string& hofName) {
    folder.write("auftragInfos.cfg", hofName + "\r\ndeu\r\n");
  }

  // The view carries its length, so the zero bytes of UTF-16 text do not cut it short here.
  // Folders that already exist are no error, which lets a test write the same file repeatedly.
  void writeFile(const std::filesystem::path& relative, std::string_view bytes) {
    std::filesystem::create_directories((folder.path() / relative).parent_path());
    folder.write(relative.string(), bytes);
  }

  HofReadResult read() { return readHofCodes(folder.path(), destinations, trips); }

  TempFolder folder;
  // The old rows make the outcomes distinguishable: they survive when nothing is replaced, and are
  // gone when the lists are replaced, even by nothing.
  std::vector<DestinationCodeRow> destinations{{"old", "row"}};
  std::vector<TripRow> trips{{"old", "", "", "", ""}};
};

TEST_F(HofCodesTest, WithoutAJobFileTheListsStayAsTheyWere) {
  EXPECT_FALSE(read().listsReplaced);
  // An empty job file names no Hof file and counts the same as a missing one.
  folder.write("auftragInfos.cfg", "");
  EXPECT_FALSE(read().listsReplaced);
  EXPECT_EQ(destinations.size(), 1U);
  EXPECT_EQ(trips.size(), 1U);
}

TEST_F(HofCodesTest, MissingHofFileEmptiesTheLists) {
  writeJobFile("fehlt.hof");
  const HofReadResult result = read();
  EXPECT_TRUE(result.listsReplaced);
  // A named file that cannot be found is not damage: the lists are replaced by empty ones and the
  // scan result stays undamaged.
  EXPECT_FALSE(result.scan.damaged());
  EXPECT_TRUE(destinations.empty());
  EXPECT_TRUE(trips.empty());
}

TEST_F(HofCodesTest, HofFileIsFoundUnderEveryWayOfNamingIt) {
  struct NamingCase {
    const char* onDisk;
    std::string jobLine;
  };
  TempFolder elsewhere;
  elsewhere.write("Fern.hof", kSmallHof);
  // An empty onDisk means that nothing is put in the program folder, because the job line holds an
  // absolute path. The \xFC literal is split in two because a hex escape takes in every hex digit
  // after it, and the d of the name is one.
  const NamingCase cases[] = {
      {"vehicles/Vomaxo/MAN.hof", "MAN.hof"},
      {"vehicles/Vomaxo/Stadt/MAN.hof", "Stadt\\MAN.hof"},
      {"Vehicles/VOMAXO/stadt/man.HOF", "Stadt\\MAN.hof"},  // copied from Windows in other case
      {"vehicles/Vomaxo/Süd.hof",
       "S\xFC"
       "d.hof"},  // job file in the ANSI code page
      {"vehicles/Vomaxo/x.hof", "vehicles\\Vomaxo\\x.hof"},
      {"", (elsewhere.path() / "Fern.hof").string()},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.jobLine);
    TempFolder program;
    if (*c.onDisk != '\0') {
      std::filesystem::create_directories(program.file(c.onDisk).parent_path());
      program.write(c.onDisk, kSmallHof);
    }
    program.write("auftragInfos.cfg", c.jobLine + "\r\n");
    // The lists carry over from one case to the next, so the exact comparison also shows that rows
    // are replaced and not appended.
    readHofCodes(program.path(), destinations, trips);
    EXPECT_EQ(destinations, (std::vector<DestinationCodeRow>{{"1", "Markt"}}));
    EXPECT_EQ(trips, (std::vector<TripRow>{{"123", "01", "", "", "1"}}));
  }
}

TEST_F(HofCodesTest, LfLineEndsReadLikeCrLf) {
  writeJobFile("Linux.hof");
  std::string lfOnly = kSmallHof;
  std::erase(lfOnly, '\r');
  writeFile("vehicles/Vomaxo/Linux.hof", lfOnly);
  EXPECT_FALSE(read().scan.damaged());
  EXPECT_EQ(destinations, (std::vector<DestinationCodeRow>{{"1", "Markt"}}));
  EXPECT_EQ(trips, (std::vector<TripRow>{{"123", "01", "", "", "1"}}));

  // One CR LF anywhere keeps the CR LF rule: the LF-only lines stay one line.
  writeFile("vehicles/Vomaxo/Linux.hof", "[addterminus]\n1\nMarkt\r\n");
  read();
  // The whole text is one line here, so no code and name lines follow the header, and the rows of
  // the first read are gone.
  EXPECT_TRUE(destinations.empty());
}

TEST_F(HofCodesTest, DamagedFileKeepsTheRowsReadBeforeTheFault) {
  writeJobFile("kaputt.hof");
  writeFile("vehicles/Vomaxo/kaputt.hof",
            "[addterminus]\r\n1\r\nMarkt\r\n[addterminus_list]\r\n\t2\tDom\t");
  const HofReadResult result = read();
  // The last entry has neither a line end nor an [end] after it, yet its row 2, Dom is kept.
  EXPECT_EQ(result.scan.damage, HofDamage::listWithoutEnd);
  EXPECT_EQ(destinations, (std::vector<DestinationCodeRow>{{"1", "Markt"}, {"2", "Dom"}}));
  EXPECT_TRUE(trips.empty());
}

TEST_F(HofCodesTest, LargeFileReadsTheSameInEveryEncoding) {
  const testing::HofSample sample = testing::makeHofSample(20000);
  writeJobFile("gross.hof");
  const std::string encodings[] = {sample.utf8Text, "\xEF\xBB\xBF" + sample.utf8Text,
                                   testing::toWindows1252(sample.utf8Text),
                                   testing::toUtf16le(sample.utf8Text)};
  std::vector<DestinationCodeRow> firstDestinations;
  std::vector<TripRow> firstTrips;
  for (const std::string& bytes : encodings) {
    writeFile("vehicles/Vomaxo/gross.hof", bytes);
    EXPECT_FALSE(read().scan.damaged());
    // These must be assertions that stop the test, since front() on an empty list is undefined.
    ASSERT_EQ(destinations.size(), sample.destinationCount);
    ASSERT_EQ(trips.size(), sample.tripCount);
    EXPECT_EQ(destinations.front(), (DestinationCodeRow{"0", "Zielort Ärztehaus 0"}));
    EXPECT_EQ(trips.front(), (TripRow{"100", "00", "Haltestelle Königsplatz 0",
                                      "Haltestelle Königsplatz 19", "0"}));
    // The first encoding, UTF-8 without a mark, sets the rows that the later ones must reproduce
    // in full.
    if (firstDestinations.empty()) {
      firstDestinations = destinations;
      firstTrips = trips;
    }
    EXPECT_EQ(destinations, firstDestinations);
    EXPECT_EQ(trips, firstTrips);
  }
}

}  // namespace
}  // namespace kandrel
