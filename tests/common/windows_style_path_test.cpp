#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "support/temp_folder.h"
#include "common/text_case.h"
#include "common/windows_style_path.h"

namespace kandrel {
namespace {

using testing::TempFolder;

TEST(FoldCaseTest, CapitalLettersOfTheWindowsCodePagesBecomeSmall) {
  EXPECT_EQ(foldCase("AbC-19"), "abc-19");
  EXPECT_EQ(foldCase("ÄÖÜß ÀÞ ×"), "äöüß àþ ×");
  EXPECT_EQ(foldCase("ŁŚŽČŇŸ"), "łśžčňÿ");
  EXPECT_EQ(foldCase("ΑΩ ДЯЁ"), "αω дяё");
  EXPECT_EQ(foldCase("\xC3"), "\xC3");  // a cut sequence stays as it is
}

// Whether `found` leads to the file at `expected`. Compared as files, not as names: a file system
// that ignores case finds the name as asked and gives it back in that case.
::testing::AssertionResult leadsTo(const std::optional<std::filesystem::path>& found,
                                   const std::filesystem::path& expected) {
  std::error_code error;
  if (found && std::filesystem::equivalent(*found, expected, error))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << (found ? found->string() : "nothing") << " is not " << expected.string();
}

TEST(WindowsStylePathTest, PartsAreMatchedWithoutRegardToCase) {
  TempFolder folder;
  std::filesystem::create_directories(folder.path() / "Vehicles" / "VoMaXo");
  folder.write("Vehicles/VoMaXo/Bus.hof", "x");
  const auto expected = folder.path() / "Vehicles" / "VoMaXo" / "Bus.hof";

  const std::pair<std::filesystem::path, std::string> namings[] = {
      {folder.path(), "Vehicles\\VoMaXo\\Bus.hof"},
      {folder.path(), "vehicles\\vomaxo\\BUS.HOF"},
      {folder.path(), "vehicles/Vomaxo/.\\bus.hof"},
      {folder.path() / "Vehicles", "..\\VEHICLES\\vomaxo\\bus.hof"},
      {folder.path(), expected.string()},
  };
  for (const auto& [base, name] : namings) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(leadsTo(findFileNamedWindowsStyle(base, name), expected));
  }
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "vehicles\\vomaxo\\Bus2.hof"), std::nullopt);
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "vehicles\\vomaxo"),
            std::nullopt);  // a folder
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), ""), std::nullopt);
}

TEST(WindowsStylePathTest, ExactNameWinsOverOneThatDiffersInCase) {
  TempFolder folder;
  folder.write("bus.hof", "small");
  folder.write("BUS.hof", "capital");
  if (folder.entryCount() < 2)
    GTEST_SKIP() << "the file system keeps no two names that differ only in case";
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "bus.hof"), folder.path() / "bus.hof");
  EXPECT_EQ(findFileNamedWindowsStyle(folder.path(), "Bus.hof"), folder.path() / "BUS.hof");
}

}  // namespace
}  // namespace kandrel
