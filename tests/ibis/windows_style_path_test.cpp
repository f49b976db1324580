/*
 * Covers the two steps that let names written for Windows work on a file system that tells case
 * apart: foldCase maps capitals to small letters in UTF-8 text, and findFileNamedWindowsStyle
 * finds a file whatever the case and separators of the name. The path returned carries the
 * spelling on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/temp_folder.h"
#include "common/text_case.h"
#include "common/windows_style_path.h"

namespace kandrel {
namespace {

using testing::TempFolder;

TEST(FoldCaseTest, CapitalLettersOfTheWindowsCodePagesBecomeSmall) {
  EXPECT_EQ(foldCase("AbC-19"), "abc-19");
  // The sign × lies among the capitals in Unicode but has no small form, so a plain range shift
  // would spoil it.
  EXPECT_EQ(foldCase("ÄÖÜß ÀÞ ×"), "äöüß àþ ×");
  EXPECT_EQ(foldCase("ŁŚŽČŇŸ"), "łśžčňÿ");
  EXPECT_EQ(foldCase("ΑΩ ДЯЁ"), "αω дяё");
  EXPECT_EQ(foldCase("\xC3"), "\xC3");  // a cut sequence stays as it is
}

TEST(WindowsStylePathTest, PartsAreMatchedWithoutRegardToCase) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "Vehicles" / "VoMaXo");
  folder.write("Vehicles/VoMaXo/Bus.hof", "x");
  const auto expected = folder.path() / "Vehicles" / "VoMaXo" / "Bus.hof";

  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "Vehicles\\VoMaXo\\Bus.hof"), expected);
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "vehicles\\vomaxo\\BUS.HOF"), expected);
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "vehicles/Vomaxo/.\\bus.hof"), expected);
  // Path comparison is by parts, without resolving them, so the expected path must keep the ".."
  // as well.
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path() / "Vehicles", "..\\VEHICLES\\vomaxo\\bus.hof"),
            folder.path() / "Vehicles" / ".." / "Vehicles" / "VoMaXo" / "Bus.hof");
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), expected.string()), expected);
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "vehicles\\vomaxo\\Bus2.hof"), std::nullopt);
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "vehicles\\vomaxo"), std::nullopt);  // a folder
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), ""), std::nullopt);
}

TEST(WindowsStylePathTest, ExactNameWinsOverOneThatDiffersInCase) {
  TempFolder folder;
  folder.write("bus.hof", "small");
  folder.write("BUS.hof", "capital");
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "bus.hof"), folder.path() / "bus.hof");
  // Neither file matches exactly here; BUS.hof, first in byte order, is expected.
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "Bus.hof"), folder.path() / "BUS.hof");
}

}  // namespace
}  // namespace kandrel
