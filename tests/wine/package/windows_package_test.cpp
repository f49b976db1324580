// Kandrel's Windows package as a driver gets it: the zip unpacked into a simulator folder that
// already holds other programs' DLLs named like Kandrel's, with a job from the career stand-in,
// kandrel.exe started there under Wine on an X display (Wine's X11 driver, so Qt's Windows platform
// plugin really draws), beside the Windows simulator stand-in. Nothing runs from the build folder,
// so a DLL the zip lacks fails the start.
// Needs KANDREL_WINDOWS_ZIP (the zip) and DISPLAY; scripts/test-windows-package.sh provides both.
// KANDREL_SCREEN_PICTURE names a PNG file for the picture of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "browser_driver/browser_driver.h"
#include "e2e/child_process.h"
#include "e2e/eventually.h"
#include "e2e/kandrel_ports.h"
#include "e2e/program_folder.h"
#include "e2e/screen_picture.h"
#include "e2e/split_fields.h"
#include "package_test_support.h"
#include "wine/linux/stand_in_under_wine.h"

namespace kandrel::e2e {
namespace {

namespace fs = std::filesystem;

// 32-bit tools built with MinGW or Qt leave DLLs of these names in the simulator's folder. These
// are no DLLs at all: a loader that took one for Kandrel's would fail the start.
const std::vector<std::string> kForeignDlls{"libstdc++-6.dll", "qt6core.dll"};
std::string foreignContent(const std::string& name) { return "another program's " + name + "\n"; }

// The timetable picture the plugin stand-in names, a TIFF compressed with Deflate, as image
// editors often save them.
constexpr const char* kTiffTimetable = "fahrplan.tif";

// The zip's entries at its top.
std::set<std::string> topEntriesOf(const std::string& zip) {
  int exitCode = 0;
  std::istringstream names(
      outputOf({"/usr/bin/unzip", "-Z1", zip}, fs::temp_directory_path(), exitCode));
  std::set<std::string> top;
  for (std::string name; std::getline(names, name);) top.insert(name.substr(0, name.find('/')));
  return top;
}

// A simulator folder with other programs' DLLs, a German job from the career stand-in, a TIFF
// timetable picture, and the zip unpacked into it as a driver would (replacing what it holds).
void prepareProgramFolder(const ProgramFolder& folder) {
  prepareJob(folder);
  fs::copy_file(KANDREL_TIFF_TIMETABLE, folder / "Texture" / kTiffTimetable);
  for (const auto& name : kForeignDlls) std::ofstream(folder / name) << foreignContent(name);
  unpackZip(folder);
}

// Clicks on the X screen, where Wine's windows are.
void click(const ProgramFolder& folder, int x, int y) {
  int exitCode = 0;
  const std::string output = outputOf(
      {"/usr/bin/xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"},
      folder.path(), exitCode);
  EXPECT_EQ(exitCode, 0) << output;
}

std::vector<ListedWindow> kandrelWindows(const ProgramFolder& folder) {
  int exitCode = 0;
  return listedWindows(outputOf({KANDREL_RUN_IN_WINE, KANDREL_OVERLAY_CHECK, "kandrel.exe"},
                                folder.path(), exitCode));
}

class WindowsPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      requireFreePorts();
      folder_ = std::make_unique<ProgramFolder>();
      prepareProgramFolder(*folder_);
      standIn_ =
          std::make_unique<testing::StandInUnderWine>(std::vector<std::string>{"--full-screen"});
      // The pinned option bytes the other way round than a ruled job wants them, so that only
      // Kandrel's writes can set them right.
      for (const char* setting : {"462802 0", "462803 0"}) {
        if (standIn_->ask(std::string("byte ") + setting) != "ok")
          throw std::runtime_error("the stand-in refused byte " + std::string(setting));
      }
      kandrel_ = startKandrel(*folder_);
      const bool listening = eventually(
          kStartBound,
          [] {
            return !kandrel_->running() ||
                   (accepts(kPluginPort) && accepts(kToolPort) && accepts(kRemotePort));
          },
          200ms);
      if (!listening || !kandrel_->running())
        throw std::runtime_error("kandrel.exe did not come up on its ports:\n" +
                                 kandrel_->output());
      plugin_ = std::make_unique<ChildProcess>(
          ChildProcess::Launch{{KANDREL_E2E_PLUGIN_SIMULATOR, "--rate", "20", "--every-reply",
                                "--timetable", kTiffTimetable},
                               folder_->path(),
                               {},
                               folder_->path() / "plugin.log"});
    } catch (const std::exception& error) {
      setupError_ = error.what();
    }
  }

  static void TearDownTestSuite() {
    plugin_.reset();
    kandrel_.reset();
    standIn_.reset();
    folder_.reset();
  }

  void SetUp() override {
    if (!setupError_.empty()) GTEST_FAIL() << setupError_;
  }

  void TearDown() override {
    if (HasFailure() && kandrel_) {
      std::cerr << "--- kandrel.exe\n" << kandrel_->output() << "--- kandrel.log\n";
      std::cerr << fileContent(folder_->path() / "kandrel.log");
    }
  }

  static ProgramFolder& folder() { return *folder_; }
  static ChildProcess& kandrel() { return *kandrel_; }
  static std::string pluginOutput() { return plugin_->output(); }

  static inline std::unique_ptr<ProgramFolder> folder_;
  static inline std::unique_ptr<testing::StandInUnderWine> standIn_;
  static inline std::unique_ptr<ChildProcess> kandrel_;
  static inline std::unique_ptr<ChildProcess> plugin_;
  static inline std::string setupError_;
};

TEST_F(WindowsPackage, PluginStandInGetsItsRepliesOn4040) {
  // The plugin stand-in reads every reply as 56 flags and says "malformed" of any other.
  ASSERT_TRUE(eventually(30s, [] {
    return pluginOutput().find("reply 20: ") != std::string::npos;
  })) << pluginOutput();
  const std::string output = pluginOutput();
  EXPECT_EQ(output.find("malformed"), std::string::npos) << output;
  EXPECT_EQ(output.find("no reply"), std::string::npos) << output;
}

TEST_F(WindowsPackage, RemoteDeviceGetsTheMainDisplaySummaryOn4042) {
  std::vector<std::string> summary;
  std::string output;
  ASSERT_TRUE(eventually(
      30s,
      [&] {
        int exitCode = 0;
        output = outputOf({KANDREL_REMOTE_CLIENT, "infosMainAnzeige"}, folder().path(), exitCode);
        const auto arrow = output.find(" -> ");
        summary = arrow == std::string::npos
                      ? std::vector<std::string>{}
                      : splitFields(output.substr(arrow + 4, output.find('\n') - arrow - 4), "#");
        return summary.size() == 14 && !summary[0].empty();
      },
      500ms))
      << output;
  EXPECT_TRUE(std::regex_match(summary[1], std::regex("14:[0-9]{2}:[0-9]{2}"))) << summary[1];
  // Text passes the Windows code pages on its way: the degree sign arrives in UTF-8.
  EXPECT_TRUE(std::regex_match(summary[4], std::regex("[0-9]+\\.[0-9]°C"))) << summary[4];
}

TEST_F(WindowsPackage, ReaderFindsTheStandInConfirmsItsBuildAndWritesTheOptionBytes) {
  ASSERT_TRUE(
      eventually(30s, [] { return logHas(folder().path(), "simulator build 2.3.004 confirmed"); }));
  EXPECT_TRUE(logHas(folder().path(), "simulator found (process "));
  for (const char* expected : {"462802 1", "462803 1"}) {
    const std::string offset = std::string(expected).substr(0, 6);
    std::string shown;
    EXPECT_TRUE(eventually(10s, [&] {
      shown = offset + " " + standIn_->ask("get byte " + offset);
      return shown == expected;
    })) << shown;
  }
}

TEST_F(WindowsPackage, ZipBringsKandrelExeAndOneFolderAndReplacesNoOtherProgramsDll) {
  EXPECT_EQ(topEntriesOf(environmentValue("KANDREL_WINDOWS_ZIP")),
            (std::set<std::string>{"Kandrel", "kandrel.exe"}));
  // kandrel.exe serves beside them (the other tests): the loader took none of them for Kandrel's.
  for (const auto& name : kForeignDlls)
    EXPECT_EQ(fileContent(folder() / name), foreignContent(name)) << name;
}

// Wine has no Windows firewall to register with, so there is nothing to tell the driver.
TEST_F(WindowsPackage, AsksNothingUnderWine) {
  std::vector<ListedWindow> windows;
  ASSERT_TRUE(eventually(
      30s,
      [&] {
        windows = kandrelWindows(folder());
        return !windows.empty();
      },
      1s));
  for (const auto& window : windows) EXPECT_NE(window.verdict, "dialog") << window.title;
  EXPECT_FALSE(logHas(folder().path(), "message shown: ")) << fileContent(folder() / "kandrel.log");
}

TEST_F(WindowsPackage, OverlayWindowsAreTopMostLayeredToolWindowsOverTheSimulator) {
  int exitCode = -1;
  std::string overlays;
  closeMessageBoxes(folder().path());
  ASSERT_TRUE(eventually(
      30s,
      [&] {
        overlays = outputOf({KANDREL_RUN_IN_WINE, KANDREL_OVERLAY_CHECK, "kandrel.exe"},
                            folder().path(), exitCode);
        return exitCode != 2;
      },
      1s))
      << overlays;
  EXPECT_EQ(exitCode, 0) << overlays;

  const std::string simulator =
      outputOf({KANDREL_RUN_IN_WINE, KANDREL_OVERLAY_CHECK, "OMSI.exe"}, folder().path(), exitCode);
  const auto simulatorWindows = listedWindows(simulator);
  const auto mainWindow =
      std::find_if(simulatorWindows.begin(), simulatorWindows.end(),
                   [](const ListedWindow& window) { return window.className == "TForm_main"; });
  ASSERT_NE(mainWindow, simulatorWindows.end()) << simulator;
  const auto kandrelWindows = listedWindows(overlays);
  EXPECT_TRUE(std::any_of(kandrelWindows.begin(), kandrelWindows.end(),
                          [&](const ListedWindow& window) {
                            return window.left >= mainWindow->left &&
                                   window.right <= mainWindow->right &&
                                   window.top >= mainWindow->top &&
                                   window.bottom <= mainWindow->bottom;
                          }))
      << "no overlay window lies over the simulator's window\n"
      << overlays << simulator;
}

// The bar is black at alpha 205: over the simulator's sky blue the screen shows a dark blue, as
// Wine hands the layered window's alpha to the compositor (_NET_WM_WINDOW_OPACITY).
TEST_F(WindowsPackage, InfoBarShowsTheSimulatorThroughItsBackground) {
  std::optional<ScreenArea> bar;
  ASSERT_TRUE(eventually(
      30s, [&] { return (bar = windowNamed("Infoleiste")).has_value(); }, 500ms));
  const ScreenPicture picture = ScreenPicture::take();
  EXPECT_EQ(translucencyProblem(picture, *bar, {0, 0, 0}, 205), "");
  const std::string file = environmentValue("KANDREL_SCREEN_PICTURE");
  if (!file.empty()) picture.save(file);
}

// The plugin names a TIFF timetable picture. A click on the info bar's temperature line loads it
// (and confirms the schedule), a click on "Menü" then toggles the menu. Clicks are handled in
// order, so once the menu has changed the picture has been loaded; one Qt could not read would have
// brought a message box first, which also keeps the menu as it was.
TEST_F(WindowsPackage, TiffTimetablePictureIsRead) {
  constexpr int kBarWidth = 1006, kBarHeight = 50, kMenuWidth = 330, kMenuHeight = 161;
  const auto sized = [](int width, int height) {
    return [=](const ListedWindow& window) {
      return window.right - window.left == width && window.bottom - window.top == height;
    };
  };
  closeMessageBoxes(folder().path());
  std::vector<ListedWindow> windows = kandrelWindows(folder());
  const auto bar = std::find_if(windows.begin(), windows.end(), sized(kBarWidth, kBarHeight));
  ASSERT_NE(bar, windows.end());
  const bool menuShown =
      std::any_of(windows.begin(), windows.end(), sized(kMenuWidth, kMenuHeight));
  const int right = bar->right, top = bar->top;
  click(folder(), right - 230, top + 25);  // the temperature line, left of the buttons
  click(folder(), right - 67, top + 35);   // "Menü", below "Fahrt abschließen"
  EXPECT_TRUE(eventually(
      30s,
      [&] {
        windows = kandrelWindows(folder());
        return std::any_of(windows.begin(), windows.end(), sized(kMenuWidth, kMenuHeight)) !=
               menuShown;
      },
      1s))
      << "the menu did not change";
  EXPECT_FALSE(logHas(folder().path(), kTiffTimetable)) << fileContent(folder() / "kandrel.log");
  closeMessageBoxes(folder().path());
}

TEST_F(WindowsPackage, ChromiumPairsWithTheCockpitOn4043AndSeesALiveValue) {
  std::smatch printed;
  std::string output;
  ASSERT_TRUE(eventually(10s, [&] {
    output = kandrel().output();
    static const std::regex kLine(R"(Kandrel cockpit: (http://\S+/) pairing code (\d{6}))");
    return std::regex_search(output, printed, kLine);
  })) << output;

  tools::BrowserDriver browser({});
  browser.open(printed[1].str() + "#code=" + printed[2].str());
  std::string speed;
  ASSERT_TRUE(tools::waitFor(
      [&] {
        speed =
            browser.run("return document.getElementById('speed').textContent").get<std::string>();
        return !speed.empty() && speed != "–" &&
               browser.run(
                   "return document.getElementById('livePanel').classList.contains('stale')") ==
                   false;
      },
      30s))
      << "speed shown: '" << speed << "'";
  EXPECT_NO_THROW(std::stod(speed)) << speed;
}

// The stand-in does what programs do to an overlay: it shows an always-on-top window of its own
// over the bar and brings it to the front. Kandrel puts its windows back on top at the system's
// foreground event: within a second the bar lies above it again, as Win32 in the same prefix
// tells the order (the check counts from the moment it sees the stand-in's window).
TEST_F(WindowsPackage, OverlayIsOnTopAgainWithinASecondOfAnotherTopMostWindow) {
  closeMessageBoxes(folder().path());
  ASSERT_TRUE(eventually(
      30s, [] { return !kandrelWindows(folder()).empty(); }, 1s));
  ChildProcess check(ChildProcess::Launch{
      {KANDREL_RUN_IN_WINE, KANDREL_OVERLAY_CHECK, "--over", "OMSI.exe", "1000", "kandrel.exe"},
      folder().path(),
      {},
      folder().path() / "order.log"});
  // The check is up and looking before the window appears.
  std::this_thread::sleep_for(2s);
  ASSERT_EQ(standIn_->ask("topmost-window"), "ok");
  const auto exitCode = check.waitForExit(60s);
  ASSERT_TRUE(exitCode.has_value()) << check.output();
  EXPECT_EQ(*exitCode, 0) << check.output();
  EXPECT_NE(check.output().find("TopmostStandIn"), std::string::npos) << check.output();
}

TEST_F(WindowsPackage, EndRequestEndsItWithExitCodeZero) {
  const auto exitCode = endKandrel(folder().path(), kandrel());
  ASSERT_TRUE(exitCode.has_value()) << "kandrel.exe still runs 30 s after beenden.anfrage";
  EXPECT_EQ(*exitCode, 0);
}

TEST(WindowsPackageStart, PortTakenByAnotherProgramIsReportedInTheJobsLanguage) {
  requireFreePorts();
  const PortHolder holder(kRemotePort);
  ASSERT_TRUE(holder.listening());
  ProgramFolder folder;
  prepareProgramFolder(folder);
  const auto kandrel = startKandrel(folder);
  // The message names the reason: the port is in use by the other program.
  const std::string german =
      "message shown: KDL konnte Port 4042 nicht öffnen (Adresse bereits in Gebrauch: ein anderes "
      "Programm belegt ihn). Bis KDL neu gestartet wird, funktioniert die Fernanzeige (zweiter "
      "Bildschirm) nicht.";
  EXPECT_TRUE(eventually(
      kStartBound, [&] { return logHas(folder.path(), german) || !kandrel->running(); }, 200ms));
  EXPECT_TRUE(logHas(folder.path(), german)) << kandrel->output();
  // The other ports serve all the same.
  EXPECT_TRUE(accepts(kPluginPort));
  // The port's message box is open and no simulator has come: the end request ends kandrel.exe all
  // the same.
  const auto exitCode = endKandrel(folder.path(), *kandrel);
  ASSERT_TRUE(exitCode.has_value()) << "kandrel.exe still runs 30 s after beenden.anfrage";
  EXPECT_EQ(*exitCode, 0);
}

}  // namespace
}  // namespace kandrel::e2e
