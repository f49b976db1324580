// Kandrel's Windows package as a driver gets it: the zip unpacked into a fresh simulator folder
// with a job from the career stand-in, kandrel.exe started there under Wine on an X display (Wine's
// X11 driver, so Qt's Windows platform plugin really draws), beside the Windows simulator stand-in.
// Nothing runs from the build folder, so a DLL the zip lacks fails the start.
// Needs KANDREL_WINDOWS_ZIP (the zip) and DISPLAY; scripts/test-windows-package.sh provides both.
// KANDREL_SCREEN_PICTURE names a PNG file for the picture of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>

#include "browser_driver/browser_driver.h"
#include "e2e/child_process.h"
#include "e2e/eventually.h"
#include "e2e/kandrel_ports.h"
#include "e2e/program_folder.h"
#include "e2e/split_fields.h"
#include "wine/linux/stand_in_under_wine.h"

namespace kandrel::e2e {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Kandrel under Wine starts slower than natively: the bounds are generous, they time nothing.
constexpr auto kStartBound = 120s;

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// What a finished program printed; it must end within the bound.
std::string outputOf(const std::vector<std::string>& argv, const fs::path& folder, int& exitCode) {
  const auto outputFile = folder / ("output-" + std::to_string(std::rand()) + ".txt");
  ChildProcess program({argv, folder, {}, outputFile});
  exitCode = program.waitForExit(60s).value_or(-1);
  const std::string output = program.output();
  fs::remove(outputFile);
  return output;
}

bool logHas(const ProgramFolder& folder, const std::string& text) {
  const auto lines = folder.lines("kandrel.log").value_or(std::vector<std::string>{});
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// A simulator folder with a German job from the career stand-in and the zip unpacked into it, as
// its read-me tells the driver (a zip with one folder at its top gives that folder's content).
void prepareProgramFolder(const ProgramFolder& folder) {
  const std::string zip = environmentValue("KANDREL_WINDOWS_ZIP");
  if (zip.empty()) throw std::runtime_error("KANDREL_WINDOWS_ZIP names no zip");
  int exitCode = 0;
  std::string output =
      outputOf({KANDREL_E2E_CAREER_APP, "prepare", folder.path().string()}, folder.path(), exitCode);
  if (exitCode != 0) throw std::runtime_error("career_app prepare failed: " + output);
  const fs::path unpacked = folder / "unpacked";
  output = outputOf({"/usr/bin/unzip", "-q", zip, "-d", unpacked.string()}, folder.path(), exitCode);
  if (exitCode != 0) throw std::runtime_error("cannot unpack " + zip + ": " + output);
  fs::path top = unpacked;
  if (!fs::exists(top / "kandrel.exe")) {
    for (const auto& entry : fs::directory_iterator(unpacked)) top = entry.path();
  }
  if (!fs::exists(top / "kandrel.exe")) throw std::runtime_error(zip + " holds no kandrel.exe");
  for (const auto& entry : fs::directory_iterator(top)) fs::rename(entry.path(), folder / entry.path().filename());
  fs::remove_all(unpacked);
}

std::unique_ptr<ChildProcess> startKandrel(const ProgramFolder& folder) {
  return std::make_unique<ChildProcess>(ChildProcess::Launch{
      {KANDREL_RUN_IN_WINE, (folder / "kandrel.exe").string(), "--print-cockpit-code"},
      folder.path(),
      {},
      folder / "kandrel.output"});
}

// Ends Kandrel as the career application does; its exit code, if it ended within the bound.
std::optional<int> endKandrel(const ProgramFolder& folder, ChildProcess& kandrel) {
  folder.write("beenden.anfrage", {});
  return kandrel.waitForExit(30s);
}

// Closes kandrel.exe's message boxes as the driver who read them would. Wine has no firewall to
// register with, so Kandrel always reports that at its start, and the info bar shows once that
// message is closed.
void closeMessageBoxes(const ProgramFolder& folder) {
  int exitCode = 0;
  const std::string output = outputOf({KANDREL_RUN_IN_WINE, KANDREL_OVERLAY_CHECK, "--close-dialogs", "kandrel.exe"},
                                      folder.path(), exitCode);
  EXPECT_EQ(exitCode, 0) << output;
}

// A window line of overlay_window_check: "<title>" <class> <left> <top> <right> <bottom> <verdict>
struct ListedWindow {
  std::string title;
  std::string className;
  int left = 0, top = 0, right = 0, bottom = 0;
};

std::vector<ListedWindow> listedWindows(const std::string& output) {
  static const std::regex kLine(R"re("(.*)" (\S+) (-?\d+) (-?\d+) (-?\d+) (-?\d+) .*)re");
  std::vector<ListedWindow> windows;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch match;
    if (!std::regex_match(line, match, kLine)) continue;
    windows.push_back({match[1], match[2], std::stoi(match[3]), std::stoi(match[4]),
                       std::stoi(match[5]), std::stoi(match[6])});
  }
  return windows;
}

class WindowsPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      requireFreePorts();
      folder_ = std::make_unique<ProgramFolder>();
      prepareProgramFolder(*folder_);
      standIn_ = std::make_unique<testing::StandInUnderWine>(std::vector<std::string>{"--full-screen"});
      // The pinned option bytes the other way round than a ruled job wants them, so that only
      // Kandrel's writes can set them right.
      for (const char* setting : {"462802 0", "462803 0"}) {
        if (standIn_->ask(std::string("byte ") + setting) != "ok")
          throw std::runtime_error("the stand-in refused byte " + std::string(setting));
      }
      kandrel_ = startKandrel(*folder_);
      const bool listening = eventually(kStartBound, [] {
        return !kandrel_->running() ||
               (accepts(kPluginPort) && accepts(kToolPort) && accepts(kRemotePort));
      }, 200ms);
      if (!listening || !kandrel_->running())
        throw std::runtime_error("kandrel.exe did not come up on its ports:\n" + kandrel_->output());
      plugin_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
          {KANDREL_E2E_PLUGIN_SIMULATOR, "--rate", "20", "--every-reply"},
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
      for (const auto& line : folder_->lines("kandrel.log").value_or(std::vector<std::string>{}))
        std::cerr << line << "\n";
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
  ASSERT_TRUE(eventually(30s, [] { return pluginOutput().find("reply 20: ") != std::string::npos; }))
      << pluginOutput();
  const std::string output = pluginOutput();
  EXPECT_EQ(output.find("malformed"), std::string::npos) << output;
  EXPECT_EQ(output.find("no reply"), std::string::npos) << output;
}

TEST_F(WindowsPackage, RemoteDeviceGetsTheMainDisplaySummaryOn4042) {
  std::vector<std::string> summary;
  std::string output;
  ASSERT_TRUE(eventually(30s, [&] {
    int exitCode = 0;
    output = outputOf({KANDREL_REMOTE_CLIENT, "infosMainAnzeige"}, folder().path(), exitCode);
    const auto arrow = output.find(" -> ");
    summary = arrow == std::string::npos ? std::vector<std::string>{}
                                         : splitFields(output.substr(arrow + 4, output.find('\n') - arrow - 4), "#");
    return summary.size() == 14 && !summary[0].empty();
  }, 500ms)) << output;
  EXPECT_TRUE(std::regex_match(summary[1], std::regex("14:[0-9]{2}:[0-9]{2}"))) << summary[1];
  // Text passes the Windows code pages on its way: the degree sign arrives in UTF-8.
  EXPECT_TRUE(std::regex_match(summary[4], std::regex("[0-9]+\\.[0-9]°C"))) << summary[4];
}

TEST_F(WindowsPackage, ReaderFindsTheStandInConfirmsItsBuildAndWritesTheOptionBytes) {
  ASSERT_TRUE(eventually(30s, [] { return logHas(folder(), "simulator build 2.3.004 confirmed"); }));
  EXPECT_TRUE(logHas(folder(), "simulator found (process "));
  for (const char* expected : {"462802 1", "462803 1"}) {
    const std::string offset = std::string(expected).substr(0, 6);
    std::string shown;
    EXPECT_TRUE(eventually(10s, [&] {
      shown = offset + " " + standIn_->ask("get byte " + offset);
      return shown == expected;
    })) << shown;
  }
}

TEST_F(WindowsPackage, OverlayWindowsAreTopMostLayeredToolWindowsOverTheSimulator) {
  int exitCode = -1;
  std::string overlays;
  ASSERT_TRUE(eventually(30s, [] { return logHas(folder(), "message shown: "); }));
  closeMessageBoxes(folder());
  ASSERT_TRUE(eventually(30s, [&] {
    overlays = outputOf({KANDREL_RUN_IN_WINE, KANDREL_OVERLAY_CHECK, "kandrel.exe"}, folder().path(), exitCode);
    return exitCode != 2;
  }, 1s)) << overlays;
  EXPECT_EQ(exitCode, 0) << overlays;

  const std::string simulator =
      outputOf({KANDREL_RUN_IN_WINE, KANDREL_OVERLAY_CHECK, "OMSI.exe"}, folder().path(), exitCode);
  const auto simulatorWindows = listedWindows(simulator);
  const auto mainWindow = std::find_if(simulatorWindows.begin(), simulatorWindows.end(),
                                       [](const ListedWindow& window) { return window.className == "TForm_main"; });
  ASSERT_NE(mainWindow, simulatorWindows.end()) << simulator;
  const auto kandrelWindows = listedWindows(overlays);
  EXPECT_TRUE(std::any_of(kandrelWindows.begin(), kandrelWindows.end(), [&](const ListedWindow& window) {
    return window.left >= mainWindow->left && window.right <= mainWindow->right &&
           window.top >= mainWindow->top && window.bottom <= mainWindow->bottom;
  })) << "no overlay window lies over the simulator's window\n" << overlays << simulator;

  const std::string picture = environmentValue("KANDREL_SCREEN_PICTURE");
  if (!picture.empty()) {
    const std::string output = outputOf(
        {"/bin/sh", "-c", "xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >\"$0\"", picture},
        folder().path(), exitCode);
    EXPECT_EQ(exitCode, 0) << output;
  }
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
        speed = browser.run("return document.getElementById('speed').textContent").get<std::string>();
        return !speed.empty() && speed != "–" &&
               browser.run("return document.getElementById('livePanel').classList.contains('stale')") == false;
      },
      30s))
      << "speed shown: '" << speed << "'";
  EXPECT_NO_THROW(std::stod(speed)) << speed;
}

TEST_F(WindowsPackage, EndRequestEndsItWithExitCodeZero) {
  const auto exitCode = endKandrel(folder(), kandrel());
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
  const std::string german =
      "message shown: KDL konnte Port 4042 nicht öffnen; vielleicht belegt ihn ein anderes Programm. "
      "Bis KDL neu gestartet wird, funktioniert die Fernanzeige (zweiter Bildschirm) nicht.";
  EXPECT_TRUE(eventually(kStartBound, [&] { return logHas(folder, german) || !kandrel->running(); }, 200ms));
  EXPECT_TRUE(logHas(folder, german)) << kandrel->output();
  // The other ports serve all the same.
  EXPECT_TRUE(accepts(kPluginPort));
  // Two message boxes are open, one in the other (the firewall's, then the port's), and no
  // simulator has come: the end request ends kandrel.exe all the same.
  const auto exitCode = endKandrel(folder, *kandrel);
  ASSERT_TRUE(exitCode.has_value()) << "kandrel.exe still runs 30 s after beenden.anfrage";
  EXPECT_EQ(*exitCode, 0);
}

}  // namespace
}  // namespace kandrel::e2e
