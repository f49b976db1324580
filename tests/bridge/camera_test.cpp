/*
 * Checks speed camera handling in three stages: text lines are parsed into cameras, a position is
 * matched to a camera's rectangle on its tile, and a speed measured there either leaves the flash
 * files or does not. The parser tests build their input from lists of lines, and the zone tests
 * run one table against fixed cameras. The check tests share a fixture whose store, position and
 * folder are also what the checked object works with, so changing those members steers the next
 * check.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "bridge/camera_check.h"
#include "bridge/camera_list.h"
#include "bridge/locked_reader_values.h"
#include "common/exchange/exchange_files.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

// Lays one camera out as nine lines, with a fixed "0" between the two corners. The arguments stay
// strings so that a test can pass a comma as separator or a word where a number belongs.
std::vector<std::string> record(std::string tile, std::string x1, std::string y1, std::string x2,
                                std::string y2, std::string limit, std::string number) {
  return {"[blitzer]", tile, x1, y1, "0", x2, y2, limit, number};
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

TEST(CameraListTest, ReadsRecordsWithEitherDecimalSeparatorAndSkipsOtherLines) {
  const auto list = parseCameraList(joined({{"; cameras of the city", ""},
                                            record("12", "10.5", "20,25", "30", "40", "50", "7"),
                                            {"trailing remark"},
                                            record("-3", "1,5", "2.5", "-1", "-2", "30", "8")}));
  EXPECT_FALSE(list.badRecordLine);
  ASSERT_EQ(list.cameras.size(), 2u);
  const SpeedCamera& first = list.cameras[0];
  EXPECT_EQ(first.tile(), 12);
  EXPECT_DOUBLE_EQ(first.x1(), 10.5);
  EXPECT_DOUBLE_EQ(first.y1(), 20.25);
  EXPECT_DOUBLE_EQ(first.x2(), 30.0);
  EXPECT_DOUBLE_EQ(first.y2(), 40.0);
  EXPECT_EQ(first.speedLimit(), 50);
  EXPECT_EQ(first.cameraNumber(), 7);
  EXPECT_DOUBLE_EQ(list.cameras[1].x1(), 1.5);
  EXPECT_DOUBLE_EQ(list.cameras[1].y1(), 2.5);
}

TEST(CameraListTest, StopsAtTheFirstRecordThatCannotBeRead) {
  const auto badNumber = parseCameraList(joined({record("1", "0", "0", "1", "1", "50", "1"),
                                                 record("2", "0", "0", "1", "1", "fifty", "2"),
                                                 record("3", "0", "0", "1", "1", "50", "3")}));
  EXPECT_EQ(badNumber.cameras.size(), 1u);
  EXPECT_EQ(badNumber.badRecordLine, 9u);

  const auto tooShort = parseCameraList({"[blitzer]", "1", "0", "0", "0", "1", "1", "50"});
  EXPECT_TRUE(tooShort.cameras.empty());
  EXPECT_EQ(tooShort.badRecordLine, 0u);
}

TEST(CameraListTest, MissingFileGivesNoCameras) {
  const testing::TempFolder folder;
  EXPECT_TRUE(loadCameraList(folder.path()).cameras.empty());
  folder.write(exchange::kCameraListFile,
               "[blitzer]\r\n5\r\n0.5\r\n0\r\n0\r\n1\r\n1\r\n50\r\n9\r\n");
  const auto list = loadCameraList(folder.path());
  ASSERT_EQ(list.cameras.size(), 1u);
  EXPECT_DOUBLE_EQ(list.cameras[0].x1(), 0.5);
}

struct ZoneCase {
  const char* name;
  std::int32_t tile;
  float x, y;
  int expectedCamera;  // 0: none
};

// GoogleTest finds this overload by its name and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const ZoneCase& zone, std::ostream* out) { *out << zone.name; }

class CameraZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(CameraZoneTest, FindsTheLastZoneHoldingThePosition) {
  // Cameras 1 and 2 overlap on tile 1, so their order in the list matters: (70, 70) lies in both,
  // and the later entry, camera 2, has to win.
  const std::vector<SpeedCamera> cameras{
      {1, 0.0, 0.0, 100.0, 100.0, 50, 1},
      {1, 80.0, 90.0, 60.0, 50.0, 30, 2},  // corners given the other way round, inside camera 1
      {2, -10.0, -10.0, 10.0, 10.0, 70, 3},
  };
  LockedReaderValues position;
  position.setTile(GetParam().tile);
  position.setPositionX(GetParam().x);
  position.setPositionY(GetParam().y);
  const SpeedCamera* found = findCameraZone(cameras, position);
  // Number 0 stands for a null result here, so no camera in the list above may be numbered 0.
  EXPECT_EQ(found ? found->cameraNumber() : 0, GetParam().expectedCamera);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, CameraZoneTest,
    ::testing::Values(ZoneCase{"InsideCameraOne", 1, 10.0f, 10.0f, 1},
                      ZoneCase{"InsideCameraTwoWithinOne", 1, 70.0f, 70.0f, 2},
                      ZoneCase{"OnACornerOfCameraTwo", 1, 60.0f, 50.0f, 2},
                      ZoneCase{"OnTheOtherCornerOfCameraTwo", 1, 80.0f, 90.0f, 2},
                      ZoneCase{"OnTheEdgeOfCameraOne", 1, 100.0f, 0.0f, 1},
                      ZoneCase{"JustOutsideCameraOne", 1, 100.5f, 0.0f, 0},
                      ZoneCase{"OnAnotherTileOutsideItsZone", 2, 70.0f, 70.0f, 0},
                      ZoneCase{"OnANegativeCornerOfCameraThree", 2, -10.0f, 10.0f, 3},
                      ZoneCase{"OnATileWithoutCameras", 3, 0.0f, 0.0f, 0}),
    [](const ::testing::TestParamInfo<ZoneCase>& zone) { return zone.param.name; });

class CameraCheckTest : public ::testing::Test {
 protected:
  // Puts the position inside the single camera's rectangle on tile 4, so that the speed alone
  // decides until a test moves the position.
  CameraCheckTest() {
    position.setTile(4);
    position.setPositionX(5.0f);
    position.setPositionY(5.0f);
  }
  void checkAt(std::string_view speed) {
    store.set(slot::speed, speed);
    check.check();
  }
  // Removes the marker after looking, so each call tells whether a flash came since the call
  // before.
  bool flashed() {
    const bool marker = folder.exists(exchange::kFlashMarker);
    std::filesystem::remove(folder.file(exchange::kFlashMarker));
    return marker;
  }

  testing::TempFolder folder;
  LiveValueStore store;
  LockedReaderValues position;
  // Built from the position, store and folder declared above it, so it has to stay below them.
  CameraCheck check{{SpeedCamera(4, 0.0, 0.0, 10.0, 10.0, 50, 17)}, position, store, folder.path()};
};

TEST_F(CameraCheckTest, MoreThanThreeAboveTheLimitIsFlashed) {
  // The limit is 50: 53 is exactly 3 above and passes, 54 is 4 above and flashes.
  checkAt("53");
  EXPECT_FALSE(flashed());
  checkAt("54");
  EXPECT_TRUE(flashed());
  EXPECT_EQ(folder.read(exchange::kCameraHitFile), "17\r\n54\r\n50\r\n");
}

TEST_F(CameraCheckTest, CamerasStayQuietForFiveHundredChecksAfterAFlash) {
  checkAt("80");
  ASSERT_TRUE(flashed());
  for (int quiet = 1; quiet <= 500; ++quiet) {
    checkAt("80");
    ASSERT_FALSE(flashed()) << "check " << quiet;
  }
  checkAt("80");
  EXPECT_TRUE(flashed()) << "the 501st check after the flash";
}

TEST_F(CameraCheckTest, SlowOrUnknownSpeedsAndPositionsOutsideNeverFlashButCountAsChecks) {
  checkAt("80");
  ASSERT_TRUE(flashed());
  // Each round makes three checks, and quiet takes the values 0, 3, ... 498, which gives 167
  // rounds or 501 checks. The last of them is made on tile 5, outside the zone, so it cannot flash
  // although the 500 quiet checks are over by then.
  for (int quiet = 0; quiet < 500; quiet += 3) {
    checkAt("2");
    checkAt("");
    position.setTile(5);
    checkAt("90");
    position.setTile(4);
    ASSERT_FALSE(flashed()) << "check " << quiet;
  }
  checkAt("80");
  EXPECT_TRUE(flashed()) << "the quiet checks count, whatever they found";
}

TEST_F(CameraCheckTest, SpeedThatIsNoWholeNumberFailsTheCheck) {
  store.set(slot::speed, "54.5");
  EXPECT_THROW(check.check(), std::runtime_error);
  EXPECT_FALSE(flashed());
}

}  // namespace
}  // namespace kandrel
