/*
 * Checks how the name of a timetable picture is turned into a file below the program's Texture
 * folder. A lookup gives either the file found or the path to show as missing. The fixture lays
 * out real files, one of them outside Texture, so that a name leading out would hit something if
 * it were followed.
 */
#include "bar/timetable_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/path_text.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

namespace fs = std::filesystem;

class TimetablePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(programDir_ / "Texture" / "Fahrplan");
    folder_.write("Texture/plan.bmp", "x");
    folder_.write("Texture/Fahrplan/tour 2.png", "x");
    // Exists on purpose: were it absent, the names leading out would count as missing for the
    // wrong reason.
    folder_.write("secret.png", "x");
  }

  testing::TempFolder folder_;
  // Refers to the path held by folder_, which therefore has to be declared first.
  const fs::path& programDir_ = folder_.path();
};

TEST_F(TimetablePictureTest, FindsFilesBelowTheTextureFolder) {
  const auto direct = findTimetablePicture(programDir_, "plan.bmp");
  ASSERT_TRUE(direct.file);
  EXPECT_EQ(*direct.file, programDir_ / "Texture" / "plan.bmp");

  // Names may come with either separator; both must lead to the same file, also where backslash is
  // no separator of the platform.
  for (const char* name : {"Fahrplan\\tour 2.png", "Fahrplan/tour 2.png"}) {
    const auto nested = findTimetablePicture(programDir_, name);
    ASSERT_TRUE(nested.file) << name;
    EXPECT_EQ(*nested.file, programDir_ / "Texture" / "Fahrplan" / "tour 2.png");
  }
}

TEST_F(TimetablePictureTest, MissingNamesTheFileLookedFor) {
  const auto missing = findTimetablePicture(programDir_, "other.bmp");
  EXPECT_FALSE(missing.file);
  EXPECT_EQ(missing.missingPath, (programDir_ / "Texture" / "other.bmp").string());
}

TEST_F(TimetablePictureTest, NoNameYetNamesTheTextureFolder) {
  const auto none = findTimetablePicture(programDir_, "");
  EXPECT_FALSE(none.file);
  // A prefix test: rfind from position 0 returns 0 only if the text starts with the Texture
  // folder.
  EXPECT_EQ(none.missingPath.rfind((programDir_ / "Texture").string(), 0), 0U);

  EXPECT_FALSE(findTimetablePicture(programDir_, "Fahrplan").file) << "a folder is no picture";
}

TEST_F(TimetablePictureTest, NamesLeadingOutOfTheFolderCountAsMissing) {
  const std::string outside = (programDir_ / "secret.png").string();
  // Steps upwards with both separators, an absolute path, a rooted one, and drive letters with and
  // without a backslash. Each is refused, yet the path reported still names the file.
  for (const std::string& name :
       {std::string("..\\secret.png"), std::string("Fahrplan/../../secret.png"), outside,
        std::string("\\secret.png"), std::string("C:\\secret.png"), std::string("C:secret.png")}) {
    const auto lookup = findTimetablePicture(programDir_, name);
    EXPECT_FALSE(lookup.file) << name;
    EXPECT_NE(lookup.missingPath.find("secret.png"), std::string::npos) << name;
  }
}

TEST(PathText, IsUtf8) {
  // The two bytes C3 BC are the UTF-8 form of ü. The literal is split because the d after them
  // would be read as one more hex digit.
  EXPECT_EQ(pathText(std::filesystem::path(u8"/games/Texture/Süd.bmp")),
            "/games/Texture/S\xC3\xBC"
            "d.bmp");
}

}  // namespace
}  // namespace kandrel
