// The Linux build's info bar on a desktop with a compositor (tests/e2e/on_composited_display.sh):
// a picture of the whole screen shows the screen through the bar at the bar's alpha.
// KANDREL_SCREEN_PICTURE names a PNG file for the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "career_app/demo_job.h"
#include "e2e/child_process.h"
#include "e2e/eventually.h"
#include "e2e/program_folder.h"
#include "e2e/screen_picture.h"

namespace kandrel::e2e {
namespace {

using namespace std::chrono_literals;

// The bar is black, at alpha 205 while the driver has not moved the settings panel's slider.
constexpr Colour kBarColour{0, 0, 0};
constexpr int kDefaultAlpha = 205;

TEST(TranslucentBar, ScreenShowsThroughTheInfoBarAtItsAlpha) {
  ProgramFolder folder;
  tools::prepareDemoFolder(folder.path(), {});
  const auto program = folder / "kandrel";
  std::filesystem::copy_file(KANDREL_E2E_KANDREL, program);
  ChildProcess kandrel(
      {{program.string()}, folder.path(), {{"QT_QPA_PLATFORM", "xcb"}}, folder / "kandrel.output"});

  std::optional<ScreenArea> bar;
  ASSERT_TRUE(eventually(
      30s,
      [&] {
        bar = windowNamed("Infoleiste");
        return bar.has_value() || !kandrel.running();
      },
      100ms));
  ASSERT_TRUE(bar) << kandrel.output();
  // Drawn and composited once the picture stops changing; a bar that stays wrong fails below.
  std::string problem;
  eventually(
      10s,
      [&] {
        problem = translucencyProblem(ScreenPicture::take(), *bar, kBarColour, kDefaultAlpha);
        return problem.empty();
      },
      200ms);
  const ScreenPicture picture = ScreenPicture::take();
  EXPECT_EQ(translucencyProblem(picture, *bar, kBarColour, kDefaultAlpha), "");
  if (const char* file = std::getenv("KANDREL_SCREEN_PICTURE")) picture.save(file);

  std::ofstream(folder / "beenden.anfrage").close();
  EXPECT_EQ(kandrel.waitForExit(30s), 0);
}

}  // namespace
}  // namespace kandrel::e2e
