/*
 * Checks the readers and writers of the small text files exchanged through one folder. The parsers
 * take bytes and run through tables of short, damaged and complete contents, while the functions
 * that take the folder are checked for missing files, exact bytes and values that survive a round
 * trip. MarkerTaker covers the request and marker files, which count once and are removed when
 * taken. In these files a line's index decides its meaning, so a case that leaves out a line in
 * the middle would shift the ones after it.
 */
#include "common/exchange/exchange_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/exchange/marker_taker.h"
#include "support/temp_folder.h"

namespace kandrel::exchange {
namespace {

using Lines = std::vector<std::string>;
using State = WholeNumberLine::State;

TEST(JobFileTest, ReadsEachLineOnlyWhenTheFileIsLongEnough) {
  const struct {
    const char* name;
    std::string bytes;
    std::string language;
    State passengerLimit;
    State jobKind;
    bool hasSchedule;
    State baseline;
  } cases[] = {
      {"empty", "", "deu", State::missing, State::missing, false, State::missing},
      {"one line", "hof.hof\r\n", "deu", State::missing, State::missing, false, State::missing},
      {"two lines", "hof.hof\r\nfra\r\n", "fra", State::missing, State::missing, false,
       State::missing},
      {"empty language", "hof.hof\r\n\r\n30", "", State::valid, State::missing, false,
       State::missing},
      {"three lines", "h\r\nesp\r\n30", "esp", State::valid, State::missing, false, State::missing},
      {"four lines", "h\r\ndeu\r\n30\r\n6", "deu", State::valid, State::valid, false,
       State::missing},
      {"seven lines", "h\r\ndeu\r\n30\r\n6\r\n7\r\n2\r\n06:12", "deu", State::valid, State::valid,
       true, State::missing},
      {"ten lines", "h\nDEU\n30\n6\n7\n2\n06:12\n\n\n", "DEU", State::valid, State::valid, true,
       State::missing},
      {"eleven lines", "h\nx\n30\n6\n7\n2\n06:12\n\n\n\n4", "x", State::valid, State::valid, true,
       State::valid},
      {"bad numbers", "h\ndeu \n3O\n6.0\n7\n2\n1\n\n\n\n-", "deu ", State::invalid, State::invalid,
       true, State::invalid},
  };
  for (const auto& c : cases) {
    const JobFile job = parseJobFile(c.bytes);
    EXPECT_EQ(job.languageCode, c.language) << c.name;
    EXPECT_EQ(job.passengerLimit.state, c.passengerLimit) << c.name;
    EXPECT_EQ(job.jobKind.state, c.jobKind) << c.name;
    // The start time is the last line of the schedule, so it tells whether the file reached that
    // far.
    EXPECT_EQ(job.schedule.startTime.has_value(), c.hasSchedule) << c.name;
    EXPECT_EQ(job.tourBaseline.state, c.baseline) << c.name;
  }
}

TEST(JobFileTest, KeepsTheValuesAndDecodesOnlyTheHofFileName) {
  // Line 0 in UTF-16 would be unreadable as plain lines; here it is UTF-8 with a byte order mark.
  const JobFile job = parseJobFile(
      "\xEF\xBB\xBFN\xC3\xBCrtingen.hof\r\neng\r\n80\r\n6\r\n 140\r\n3\r\n05:47\r\n\r\n\r\n\r\n-2");
  // The byte order mark is gone from the name, and its two-byte letter is kept as UTF-8.
  EXPECT_EQ(job.hofFile, "N\xC3\xBCrtingen.hof");
  EXPECT_EQ(job.lines.size(), 11U);
  EXPECT_EQ(job.passengerLimit.value, 80);
  EXPECT_EQ(job.jobKind.value, 6);
  // Schedule lines are text and keep their blanks.
  EXPECT_EQ(job.schedule.line, " 140");
  EXPECT_EQ(job.schedule.tour, "3");
  EXPECT_EQ(job.schedule.startTime, "05:47");
  EXPECT_EQ(job.tourBaseline.value, -2);
}

TEST(JobFileTest, MissingFileGivesNothing) {
  testing::TempFolder folder;
  EXPECT_FALSE(readJobFile(folder.path()).has_value());
  folder.write(kJobFile, "h\r\nesp");
  EXPECT_EQ(readJobFile(folder.path())->languageCode, "esp");
}

TEST(NewJobRequestTest, IsTakenOnceAndMayBeShort) {
  testing::TempFolder folder;
  // The callback hears of files that cannot be deleted; this test has none, so it does nothing.
  MarkerTaker taker(folder.path(), [](const std::filesystem::path&) {});
  EXPECT_FALSE(takeNewJobRequest(taker).has_value());
  folder.write(kNewJobRequest, "140\r\n3");
  const std::optional<JobSchedule> request = takeNewJobRequest(taker);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->line, "140");
  EXPECT_EQ(request->tour, "3");
  // Two lines are enough for a request; the absent third leaves the start time empty.
  EXPECT_EQ(request->startTime, std::nullopt);
  EXPECT_FALSE(folder.exists(kNewJobRequest));
}

TEST(NewBaselineTest, ReadsLineZero) {
  EXPECT_EQ(parseNewBaseline("").state, State::missing);
  EXPECT_EQ(parseNewBaseline("12\r\nx").value, 12);
  EXPECT_EQ(parseNewBaseline("12 \r\n").state, State::invalid);
  testing::TempFolder folder;
  EXPECT_FALSE(readNewBaselineFile(folder.path()).has_value());
}

// Names are compared with case and blanks, so "lichtlv" and "Engine " are dropped along with the
// empty line and "Foo". The names kept stay in the file's order.
TEST(DamagesBeforeTest, TakesOnlyExactNames) {
  EXPECT_EQ(parseDamageNames("LichtLV\r\nlichtlv\r\nEngine \r\nHeizung\nTuerV\r\n\r\nFoo"),
            (Lines{"LichtLV", "Heizung", "TuerV"}));
  testing::TempFolder folder;
  EXPECT_FALSE(readDamagesBeforeFile(folder.path()).has_value());
}

// The three values stand or fall together: one missing or unreadable line brings back the defaults
// for the good ones too. Comma and point both work as the decimal sign, so "12,5" is 12.5.
TEST(BusDataTest, FallsBackToAllDefaults) {
  const struct {
    const char* name;
    const char* bytes;
    BusData expected;
  } cases[] = {
      {"complete", "12000\r\n12,5\r\n2.55", {12000.0, 12.5, 2.55}},
      {"two lines", "12000\r\n12", {}},
      {"a line that is no number", "12000\r\nlong\r\n2500", {}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    const BusData data = parseBusData(c.bytes);
    EXPECT_DOUBLE_EQ(data.mass, c.expected.mass) << c.name;
    EXPECT_DOUBLE_EQ(data.length, c.expected.length) << c.name;
    EXPECT_DOUBLE_EQ(data.width, c.expected.width) << c.name;
  }
  testing::TempFolder folder;
  EXPECT_DOUBLE_EQ(readBusDataFile(folder.path()).width, 2500.0);
}

TEST(SettingsFileTest, LoadsClampsAndStopsAtTheFirstBadLine) {
  const SettingsRanges ranges{{50, 255}, {200, 209}, {-800, 0}, {0, 1040}};
  using Outcome = LoadedSettings::Outcome;
  const struct {
    const char* name;
    const char* bytes;
    Outcome outcome;
    std::optional<std::int32_t> transparency, top;
    // A flag may be a word in either case or a number, where anything but zero is true: "-1" and
    // "2,5" both are. "yes" is neither and damages the file.
    std::optional<bool> smallSymbol, showDelay, showSpeed;
    // Means something with Outcome::damaged; the other outcomes leave it at 0.
    std::size_t damagedLineIndex;
  } cases[] = {
      {"design example", "255\r\n200\r\n0\r\n0\r\n-1\r\n0\r\n0\r\n", Outcome::loaded, 255, 0, true,
       false, false, 0},
      {"clamped", "10\r\n209\r\n-5000\r\n99999\r\n0\r\n-1\r\n-1", Outcome::loaded, 50, 1040, false,
       true, true, 0},
      {"words and numbers", "204\n209\n0\n0\nTRUE\nfalse\n2,5", Outcome::loaded, 204, 0, true,
       false, true, 0},
      {"five lines", "204\n209\n0\n0\n-1", Outcome::loaded, 204, 0, true, {}, {}, 0},
      {"six lines", "204\n209\n0\n0\n-1\n0", Outcome::damaged, 204, 0, true, false, {}, 6},
      {"four lines", "204\n209\n0\n0", Outcome::ignored, {}, {}, {}, {}, {}, 0},
      {"bad number", "204\nfast\n0\n0\n-1\n0\n0", Outcome::damaged, 204, {}, {}, {}, {}, 1},
      {"bad flag", "204\n209\n0\n0\nyes\n0\n0", Outcome::damaged, 204, 0, {}, {}, {}, 4},
  };
  for (const auto& c : cases) {
    const LoadedSettings loaded = parseSettings(c.bytes, ranges);
    EXPECT_EQ(loaded.outcome, c.outcome) << c.name;
    EXPECT_EQ(loaded.transparency, c.transparency) << c.name;
    EXPECT_EQ(loaded.top, c.top) << c.name;
    EXPECT_EQ(loaded.smallSymbol, c.smallSymbol) << c.name;
    EXPECT_EQ(loaded.showDelay, c.showDelay) << c.name;
    EXPECT_EQ(loaded.showSpeed, c.showSpeed) << c.name;
    EXPECT_EQ(loaded.damagedLineIndex, c.damagedLineIndex) << c.name;
  }
}

// Each range is tried one below, on and one above its bounds. The ends of the 32-bit range show
// that a number far outside is still read and then pulled in, not treated as a damaged line.
TEST(SettingsFileTest, PullsEachWholeNumberIntoItsRange) {
  const SettingsRanges ranges{{50, 255}, {200, 209}, {-800, 0}, {0, 1040}};
  const struct {
    const char* lines;
    std::int32_t transparency, updateRate, horizontalOffset, top;
  } cases[] = {
      {"49\n199\n-801\n-1", 50, 200, -800, 0},
      {"50\n200\n-800\n0", 50, 200, -800, 0},
      {"255\n209\n0\n1040", 255, 209, 0, 1040},
      {"256\n210\n1\n1041", 255, 209, 0, 1040},
      {"-2147483648\n-2147483648\n-2147483648\n-2147483648", 50, 200, -800, 0},
      {"2147483647\n2147483647\n2147483647\n2147483647", 255, 209, 0, 1040},
      {"128\n204\n-400\n520", 128, 204, -400, 520},
  };
  for (const auto& c : cases) {
    // Three flags are added because the four numbers alone would be ignored as too short.
    const LoadedSettings loaded = parseSettings(std::string(c.lines) + "\n0\n0\n0", ranges);
    EXPECT_EQ(loaded.outcome, LoadedSettings::Outcome::loaded) << c.lines;
    EXPECT_EQ(loaded.transparency, c.transparency) << c.lines;
    EXPECT_EQ(loaded.updateRate, c.updateRate) << c.lines;
    EXPECT_EQ(loaded.horizontalOffset, c.horizontalOffset) << c.lines;
    EXPECT_EQ(loaded.top, c.top) << c.lines;
  }
}

TEST(SettingsFileTest, WritesSevenLinesThatLoadBack) {
  testing::TempFolder folder;
  EXPECT_EQ(readSettingsFile(folder.path(), {}).outcome, LoadedSettings::Outcome::missing);
  writeSettingsFile(folder.path(), {180, 205, -30, 12, true, false, true});
  // True is written as -1 and false as 0, after the four whole numbers.
  EXPECT_EQ(folder.read(kSettingsFile), "180\r\n205\r\n-30\r\n12\r\n-1\r\n0\r\n-1\r\n");
  const LoadedSettings loaded = readSettingsFile(folder.path(), {});
  EXPECT_EQ(loaded.outcome, LoadedSettings::Outcome::loaded);
  EXPECT_EQ(loaded.horizontalOffset, -30);
  EXPECT_EQ(loaded.showSpeed, true);
}

TEST(DriverRecordSaveTest, WritesSixteenLinesThatReadBackExactly) {
  testing::TempFolder folder;
  DriverRecordValues values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i * 1000 + 7);
  // Whole numbers no float holds: a detour through a float would change them.
  values[0] = 2147483647;
  // 16777217 is 2^24 + 1, the first whole number a float has to round; it would come back as
  // 16777216.
  values[5] = 16777217;
  values[12] = -2147483648.0;
  values[13] = -16777217;
  // These two lines may hold fractions. They start as floats widened to double, and the text must
  // carry enough digits to give back the very same value.
  values[9] = static_cast<double>(1234.5678F);
  values[14] = static_cast<double>(0.1F);
  writeDriverRecordSave(folder.path(), values);

  const std::string bytes = folder.read(kDriverRecordSaveFile);
  EXPECT_EQ(bytes.substr(0, 12), "2147483647\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");  // line 15 is empty
  const std::optional<SavedDriverRecord> record = readDriverRecordSave(folder.path());
  ASSERT_TRUE(record.has_value());
  // The reader stops at a bad line and may hold fewer values, so the loop below may index them
  // only after this check.
  ASSERT_TRUE(record->complete());
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(record->values[i], values[i]) << i;
}

TEST(DriverRecordSaveTest, StopsAtTheFirstLineThatFails) {
  EXPECT_EQ(parseDriverRecordSave("5\r\n6\r\n").values, (std::vector<double>{5, 6}));
  EXPECT_EQ(parseDriverRecordSave("5\r\n6.5\r\n7").values, (std::vector<double>{5}));
  EXPECT_EQ(parseDriverRecordSave("1\n2\n3\n4\n5\n6\n7\n8\n9\n1e300\n").values.size(), 9U);
  EXPECT_EQ(parseDriverRecordSave("1\n2\n3\n4\n5\n6\n7\n8\n9\n2,5\n").values.back(), 2.5);
}

TEST(ResultFilesTest, HaveTheirExactLayouts) {
  testing::TempFolder folder;
  writeFinishRequest(folder.path(), "73,5", 2);
  writeTankFile(folder.path(), "73,5");
  writeCameraHitFile(folder.path(), 17, "58", 50);
  writeDamagesAfterFile(folder.path(), {"Engine", "TuerV"});
  writeMarker(folder.path(), kFlashMarker);
  EXPECT_EQ(folder.read(kFinishRequest), "73,5\r\n2\r\n");
  EXPECT_EQ(folder.read(kTankFile), "73,5\r\n");
  EXPECT_EQ(folder.read(kCameraHitFile), "17\r\n58\r\n50\r\n");
  EXPECT_EQ(folder.read(kDamagesAfterFile), "Engine\r\nTuerV\r\n");
  // No damages still means a file, now empty, in place of the two names from before.
  writeDamagesAfterFile(folder.path(), {});
  EXPECT_EQ(folder.read(kDamagesAfterFile), "");

  MarkerTaker taker(folder.path(), [](const std::filesystem::path&) {});
  EXPECT_TRUE(taker.take(kFlashMarker));
  EXPECT_FALSE(folder.exists(kFlashMarker));
  EXPECT_FALSE(taker.take(kFlashMarker));
}

// A read-only request file: the removal fails as it does on Windows.
TEST(MarkerTakerTest, AFileThatCannotBeDeletedIsTakenAndReportedOnceUntilItIsGone) {
  testing::TempFolder folder;
  std::vector<std::string> reported;
  bool deletable = false;
  // The first callback collects reports; the second stands in for the deletion and fails until
  // deletable is set, so the files really stay in the folder.
  MarkerTaker taker(
      folder.path(),
      [&](const std::filesystem::path& file) { reported.push_back(file.filename().string()); },
      [&](const std::filesystem::path& file) {
        return deletable && MarkerTaker::removeFile(file);
      });

  folder.write(kNewJobRequest, "140\r\n3\r\n05:47\r\n");
  folder.write(kBreakMarker, "");
  // The content is handed over although the file could not be removed; otherwise the request would
  // be lost.
  EXPECT_EQ(taker.takeFile(kNewJobRequest), "140\r\n3\r\n05:47\r\n");
  EXPECT_TRUE(taker.take(kBreakMarker));
  // Both files are still there, so the taker has to remember that it has already taken them.
  // Without that, one request would start a job on each call.
  for (int call = 0; call < 3; ++call) {
    EXPECT_FALSE(taker.takeFile(kNewJobRequest).has_value());
    EXPECT_FALSE(taker.take(kBreakMarker));
  }
  EXPECT_EQ(reported, (Lines{std::string(kNewJobRequest), std::string(kBreakMarker)}));

  // Gone once (the career application removed it), the next appearance counts again.
  std::filesystem::remove(folder.file(kBreakMarker));
  // Called while the marker is absent, so that the taker can see it gone before a new one appears.
  EXPECT_FALSE(taker.take(kBreakMarker));
  folder.write(kBreakMarker, "");
  deletable = true;
  EXPECT_TRUE(taker.take(kBreakMarker));
  EXPECT_FALSE(folder.exists(kBreakMarker));
  // Deleting works by now, but this is the same file whose content was handed over above, so it
  // must not count a second time.
  EXPECT_FALSE(taker.takeFile(kNewJobRequest).has_value()) << "still the stuck copy";
  EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
}  // namespace kandrel::exchange
