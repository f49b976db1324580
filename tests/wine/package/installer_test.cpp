// Kandrel's installer as a driver with Steam gets it: a Wine prefix whose Steam (from the
// registry) lists a library folder on another drive letter, which holds the simulator's folder
// with the Windows simulator stand-in and a job from the career stand-in. The installer, silent,
// must find that folder by itself; kandrel.exe then runs from there, and the uninstaller takes away
// what the installer brought and nothing else.
// Needs KANDREL_WINDOWS_INSTALLER (the setup program) and DISPLAY; scripts/test-windows-package.sh
// provides both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "e2e/child_process.h"
#include "e2e/eventually.h"
#include "e2e/kandrel_ports.h"
#include "e2e/program_folder.h"
#include "package_test_support.h"
#include "wine/linux/stand_in_under_wine.h"

namespace kandrel::e2e {
namespace {

namespace fs = std::filesystem;

// The library folder's drive in the prefix, and the folders below it as Steam lays them out.
constexpr const char* kDrive = "k:";
constexpr const char* kLibrary = "SteamLibrary";
const std::string kSimulatorWindowsFolder = R"(K:\SteamLibrary\steamapps\common\OMSI 2)";
// Steam itself, on drive C: of the prefix.
constexpr const char* kSteamFolder = "kandrel-test-steam";
constexpr const char* kSteamKey = R"(HKCU\Software\Valve\Steam)";
constexpr const char* kUninstallKey = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kandrel)";

// What the driver made beside the simulator before and while Kandrel ran.
const std::vector<std::string> kDriversFiles{"savePlugin.cfg", "reports/2026-12-16 Linie 42.html",
                                             "kandrel-settings.json"};

fs::path prefixFolder() { return KANDREL_PACKAGE_WINE_PREFIX; }
fs::path startMenuEntry() {
  return prefixFolder() / "drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kandrel.lnk";
}

// Every file and folder below `folder`, relative to it.
std::set<std::string> contentOf(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(entry.path(), folder).generic_string());
  return names;
}

std::string wine(const std::vector<std::string>& arguments, int& exitCode) {
  std::vector<std::string> argv{KANDREL_RUN_IN_WINE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return outputOf(argv, fs::temp_directory_path(), exitCode);
}

class WindowsInstaller : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      requireFreePorts();
      drive_ = std::make_unique<ProgramFolder>();
      simulator_ = drive_->path() / kLibrary / "steamapps/common/OMSI 2";
      fs::create_directories(simulator_);
      int exitCode = 0;
      std::string output = outputOf({KANDREL_E2E_CAREER_APP, "prepare", simulator_.string()}, simulator_, exitCode);
      if (exitCode != 0) throw std::runtime_error("career_app prepare failed: " + output);
      fs::copy_file(KANDREL_STAND_IN_PROGRAM, simulator_ / "Omsi.exe");
      std::ofstream(simulator_ / kDriversFiles[0]) << "the driver record\n";
      fs::create_directories(simulator_ / "reports");
      std::ofstream(simulator_ / kDriversFiles[1]) << "<p>a report</p>\n";
      before_ = contentOf(simulator_);

      fs::create_directory_symlink(drive_->path(), prefixFolder() / "dosdevices" / kDrive);
      const fs::path steam = prefixFolder() / "drive_c" / kSteamFolder / "steamapps";
      fs::create_directories(steam);
      std::ofstream(steam / "libraryfolders.vdf")
          << "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\" << kSteamFolder
          << "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"K:\\\\" << kLibrary
          << "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"252530\"\t\t\"3546519271\"\n\t\t}\n\t}\n}\n";
      // Steam writes its path with forward slashes.
      output = wine({"reg", "add", kSteamKey, "/v", "SteamPath", "/d", std::string("c:/") + kSteamFolder, "/f"},
                    exitCode);
      if (exitCode != 0) throw std::runtime_error("cannot register Steam: " + output);

      const std::string installer = environmentValue("KANDREL_WINDOWS_INSTALLER");
      if (installer.empty()) throw std::runtime_error("KANDREL_WINDOWS_INSTALLER names no installer");
      installerOutput_ = wine({installer, "/S"}, installerExitCode_);
    } catch (const std::exception& error) {
      setupError_ = error.what();
    }
  }

  static void TearDownTestSuite() {
    int exitCode = 0;
    wine({"reg", "delete", kSteamKey, "/f"}, exitCode);
    // What a failed uninstall left in the prefix.
    wine({"reg", "delete", kUninstallKey, "/f"}, exitCode);
    fs::remove(startMenuEntry());
    fs::remove(prefixFolder() / "dosdevices" / kDrive);
    fs::remove_all(prefixFolder() / "drive_c" / kSteamFolder);
    drive_.reset();
  }

  void SetUp() override {
    if (!setupError_.empty()) GTEST_FAIL() << setupError_;
  }

  static inline std::unique_ptr<ProgramFolder> drive_;
  static inline fs::path simulator_;
  static inline std::set<std::string> before_;
  static inline std::string installerOutput_;
  static inline int installerExitCode_ = -1;
  static inline std::string setupError_;
};

TEST_F(WindowsInstaller, FindsTheSimulatorInASteamLibraryOnAnotherDriveAndPutsKandrelBesideIt) {
  ASSERT_EQ(installerExitCode_, 0) << installerOutput_;
  std::set<std::string> added;
  for (const auto& name : contentOf(simulator_))
    if (!before_.contains(name)) added.insert(name.substr(0, name.find('/')));
  EXPECT_EQ(added, (std::set<std::string>{"Kandrel", "kandrel.exe"}));
  EXPECT_TRUE(fs::exists(simulator_ / "Kandrel/Kandrel.manifest"));
  EXPECT_TRUE(fs::exists(simulator_ / "Kandrel/uninstall.exe"));
  EXPECT_TRUE(fs::exists(startMenuEntry()));
  int exitCode = 0;
  const std::string entry = wine({"reg", "query", kUninstallKey, "/v", "InstallLocation"}, exitCode);
  EXPECT_NE(entry.find(kSimulatorWindowsFolder), std::string::npos) << entry;
}

TEST_F(WindowsInstaller, KandrelRunsFromTheSimulatorsFolderServesThePluginAndFindsTheSimulator) {
  testing::StandInUnderWine standIn(std::vector<std::string>{});
  const auto kandrel = startKandrel(simulator_, kSimulatorWindowsFolder + R"(\kandrel.exe)");
  ASSERT_TRUE(eventually(kStartBound, [&] { return accepts(kPluginPort) || !kandrel->running(); }, 200ms));
  ASSERT_TRUE(kandrel->running()) << "exit code " << kandrel->waitForExit(1s).value_or(-1) << "\n"
                                  << kandrel->output();
  ChildProcess plugin({{KANDREL_E2E_PLUGIN_SIMULATOR, "--rate", "20", "--every-reply"}, simulator_, {},
                       simulator_ / "plugin.log"});
  EXPECT_TRUE(eventually(30s, [&] { return plugin.output().find("reply 20: ") != std::string::npos; }))
      << plugin.output();
  EXPECT_TRUE(eventually(30s, [&] { return logHas(simulator_, "simulator found (process "); }))
      << fileContent(simulator_ / "kandrel.log");
  // The driver's settings, as the settings panel saves them.
  std::ofstream(simulator_ / kDriversFiles[2]) << "{}\n";
  const auto exitCode = endKandrel(simulator_, *kandrel);
  ASSERT_TRUE(exitCode.has_value()) << "kandrel.exe still runs 30 s after beenden.anfrage";
  EXPECT_EQ(*exitCode, 0);
  fs::remove(simulator_ / "plugin.log");
  fs::remove(simulator_ / "kandrel.output");
}

TEST_F(WindowsInstaller, UninstallerTakesKandrelAwayAndLeavesTheDriversFiles) {
  const std::set<std::string> whileInstalled = contentOf(simulator_);
  int exitCode = 0;
  // The uninstaller goes on from a copy of itself in the temporary folder and returns at once.
  const std::string output = wine({kSimulatorWindowsFolder + R"(\Kandrel\uninstall.exe)", "/S"}, exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_TRUE(eventually(60s, [&] { return !fs::exists(simulator_ / "Kandrel"); }, 500ms));

  std::set<std::string> expected;
  for (const auto& name : whileInstalled)
    if (name != "kandrel.exe" && name.rfind("Kandrel", 0) != 0) expected.insert(name);
  EXPECT_EQ(contentOf(simulator_), expected);
  for (const auto& name : kDriversFiles) EXPECT_TRUE(expected.contains(name)) << name;
  EXPECT_TRUE(expected.contains("kandrel.log"));
  EXPECT_FALSE(fs::exists(startMenuEntry()));
  wine({"reg", "query", kUninstallKey}, exitCode);
  EXPECT_NE(exitCode, 0) << "the entry in the list of programs stays";
}

}  // namespace
}  // namespace kandrel::e2e
