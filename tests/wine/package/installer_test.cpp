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
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "e2e/child_process.h"
#include "e2e/eventually.h"
#include "e2e/kandrel_ports.h"
#include "e2e/program_folder.h"
#include "list_of_programs.h"
#include "package_test_support.h"
#include "wine/linux/stand_in_under_wine.h"

namespace kandrel::e2e {
namespace {

namespace fs = std::filesystem;

// The library folder's drive in the prefix, and the folders below it as Steam lays them out. Steam
// writes its files in UTF-8, a library named with umlauts too.
constexpr const char* kDrive = "k:";
constexpr const char* kLibrary = "Spielebibliothek Jürgen";
const std::string kSimulatorWindowsFolder = R"(K:\Spielebibliothek Jürgen\steamapps\common\OMSI 2)";
// A second simulator folder on the same drive, which the driver names to the installer.
constexpr const char* kSecondSimulator = "OMSI 2 Großstadt";
const std::string kSecondWindowsFolder = R"(K:\OMSI 2 Großstadt)";
// Steam itself, on drive C: of the prefix.
constexpr const char* kSteamFolder = "kandrel-test-steam";
constexpr const char* kSteamKey = R"(HKCU\Software\Valve\Steam)";
constexpr const char* kEntryName = "Kandrel";

// What the driver made beside the simulator before and while Kandrel ran.
const std::vector<std::string> kDriversFiles{"savePlugin.cfg", "reports/2026-12-16 Linie 42.html",
                                             "kandrel-settings.json"};

fs::path prefixFolder() { return KANDREL_PACKAGE_WINE_PREFIX; }
fs::path startMenu() {
  return prefixFolder() / "drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs";
}

// The Start menu's entries of Kandrel, by name.
std::set<std::string> kandrelShortcuts() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(startMenu()))
    if (entry.path().filename().string().starts_with("Kandrel"))
      names.insert(entry.path().filename().string());
  return names;
}

// Every file and folder below `folder`, relative to it.
std::set<std::string> contentOf(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(entry.path(), folder).generic_string());
  return names;
}

// Every file below `folder` with what it holds.
std::map<std::string, std::string> filesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), folder).generic_string()] = fileContent(entry.path());
  return files;
}

// The size of kandrel.exe and everything in Kandrel\, in KB as the list of programs counts.
std::uintmax_t installedKilobytes(const fs::path& simulator) {
  std::uintmax_t bytes = fs::file_size(simulator / "kandrel.exe");
  for (const auto& entry : fs::recursive_directory_iterator(simulator / "Kandrel"))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return (bytes + 1023) / 1024;
}

std::string wine(const std::vector<std::string>& arguments, int& exitCode) {
  std::vector<std::string> argv{KANDREL_RUN_IN_WINE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return outputOf(argv, fs::temp_directory_path(), exitCode);
}

// The setup program, silent; `folder` as /D= names it, or the one it finds.
int installSilently(std::string& output, const std::string& folder = "") {
  std::vector<std::string> arguments{environmentValue("KANDREL_WINDOWS_INSTALLER"), "/S"};
  for (auto& word : wordsOf(folder.empty() ? "" : "/D=" + folder))
    arguments.push_back(std::move(word));
  int exitCode = 0;
  output = wine(arguments, exitCode);
  return exitCode;
}

// Kandrel's entry in the list of programs for the simulator folder; fails the test when there is
// none.
ProgramEntry entryFor(const std::string& windowsFolder) {
  for (const auto& entry : programEntries(kEntryName))
    if (entry.value("InstallLocation") == windowsFolder) return entry;
  ADD_FAILURE() << "no entry in the list of programs for " << windowsFolder;
  return {};
}

// The temporary folders an uninstaller copied itself into and left.
std::vector<fs::path> uninstallerCopies() {
  std::vector<fs::path> copies;
  for (const auto& user : fs::directory_iterator(prefixFolder() / "drive_c/users")) {
    for (const fs::path& temp : {user.path() / "Temp", user.path() / "AppData/Local/Temp"}) {
      if (!fs::is_directory(temp)) continue;
      for (const auto& entry : fs::recursive_directory_iterator(temp))
        if (entry.path().filename() == "Un.exe") copies.push_back(entry.path());
    }
  }
  return copies;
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
      std::string output =
          outputOf({KANDREL_E2E_CAREER_APP, "prepare", simulator_.string()}, simulator_, exitCode);
      if (exitCode != 0) throw std::runtime_error("career_app prepare failed: " + output);
      fs::copy_file(KANDREL_STAND_IN_PROGRAM, simulator_ / "Omsi.exe");
      std::ofstream(simulator_ / kDriversFiles[0]) << "the driver record\n";
      fs::create_directories(simulator_ / "reports");
      std::ofstream(simulator_ / kDriversFiles[1]) << "<p>a report</p>\n";
      before_ = contentOf(simulator_);
      second_ = drive_->path() / kSecondSimulator;
      fs::create_directories(second_);
      fs::copy_file(KANDREL_STAND_IN_PROGRAM, second_ / "Omsi.exe");

      fs::create_directory_symlink(drive_->path(), prefixFolder() / "dosdevices" / kDrive);
      const fs::path steam = prefixFolder() / "drive_c" / kSteamFolder / "steamapps";
      fs::create_directories(steam);
      std::ofstream(steam / "libraryfolders.vdf")
          << "\"libraryfolders\"\n{\n\t\"0\"\n\t{\n\t\t\"path\"\t\t\"C:\\\\" << kSteamFolder
          << "\"\n\t}\n\t\"1\"\n\t{\n\t\t\"path\"\t\t\"K:\\\\" << kLibrary
          << "\"\n\t\t\"apps\"\n\t\t{\n\t\t\t\"252530\"\t\t\"3546519271\"\n\t\t}\n\t}\n}\n";
      std::ofstream(drive_->path() / kLibrary / "steamapps/appmanifest_252530.acf")
          << "\"AppState\"\n{\n\t\"appid\"\t\t\"252530\"\n\t\"name\"\t\t\"OMSI 2: Steam Edition\"\n"
          << "\t\"installdir\"\t\t\"OMSI 2\"\n}\n";
      // Steam writes its path with forward slashes.
      output = wine({"reg", "add", kSteamKey, "/v", "SteamPath", "/d",
                     std::string("c:/") + kSteamFolder, "/f"},
                    exitCode);
      if (exitCode != 0) throw std::runtime_error("cannot register Steam: " + output);

      if (environmentValue("KANDREL_WINDOWS_INSTALLER").empty())
        throw std::runtime_error("KANDREL_WINDOWS_INSTALLER names no installer");
      installerExitCode_ = installSilently(installerOutput_);
    } catch (const std::exception& error) {
      setupError_ = error.what();
    }
  }

  static void TearDownTestSuite() {
    int exitCode = 0;
    wine({"reg", "delete", kSteamKey, "/f"}, exitCode);
    // What a failed uninstall left in the prefix.
    for (const auto& entry : programEntries(kEntryName))
      wine({"reg", "delete",
            R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\)" + entry.key, "/f"},
           exitCode);
    for (const auto& name : kandrelShortcuts()) fs::remove(startMenu() / name);
    fs::remove(prefixFolder() / "dosdevices" / kDrive);
    fs::remove_all(prefixFolder() / "drive_c" / kSteamFolder);
    drive_.reset();
  }

  void SetUp() override {
    if (!setupError_.empty()) GTEST_FAIL() << setupError_;
  }

  // kandrel.exe started from the first simulator folder, serving the plugin.
  static std::unique_ptr<ChildProcess> runningKandrel() {
    auto kandrel = startKandrel(simulator_, kSimulatorWindowsFolder + R"(\kandrel.exe)");
    EXPECT_TRUE(eventually(
        kStartBound, [&] { return accepts(kPluginPort) || !kandrel->running(); }, 200ms));
    EXPECT_TRUE(kandrel->running()) << kandrel->output();
    return kandrel;
  }

  static inline std::unique_ptr<ProgramFolder> drive_;
  static inline fs::path simulator_;
  static inline fs::path second_;
  static inline std::set<std::string> before_;
  static inline std::string installerOutput_;
  static inline int installerExitCode_ = -1;
  static inline std::string setupError_;
};

TEST_F(WindowsInstaller, FindsTheSimulatorInASteamLibraryNamedWithUmlautsAndPutsKandrelBesideIt) {
  ASSERT_EQ(installerExitCode_, 0) << installerOutput_;
  std::set<std::string> added;
  for (const auto& name : contentOf(simulator_))
    if (!before_.contains(name)) added.insert(name.substr(0, name.find('/')));
  EXPECT_EQ(added, (std::set<std::string>{"Kandrel", "kandrel.exe"}));
  EXPECT_TRUE(fs::exists(simulator_ / "Kandrel/Kandrel.manifest"));
  EXPECT_TRUE(fs::exists(simulator_ / "Kandrel/uninstall.exe"));
  const ProgramEntry entry = entryFor(kSimulatorWindowsFolder);
  EXPECT_NE(entry.value("DisplayName").find(kSimulatorWindowsFolder), std::string::npos)
      << entry.value("DisplayName");
  EXPECT_EQ(entry.value("EstimatedSize"), std::to_string(installedKilobytes(simulator_)));
  const auto shortcuts = kandrelShortcuts();
  ASSERT_EQ(shortcuts.size(), 1u);
  EXPECT_NE(shortcuts.begin()->find(kLibrary), std::string::npos) << *shortcuts.begin();
}

TEST_F(WindowsInstaller, KandrelRunsFromTheSimulatorsFolderServesThePluginAndFindsTheSimulator) {
  testing::StandInUnderWine standIn(std::vector<std::string>{});
  const auto kandrel = runningKandrel();
  ASSERT_TRUE(kandrel->running());
  ChildProcess plugin({{KANDREL_E2E_PLUGIN_SIMULATOR, "--rate", "20", "--every-reply"},
                       simulator_,
                       {},
                       simulator_ / "plugin.log"});
  EXPECT_TRUE(eventually(30s, [&] {
    return plugin.output().find("reply 20: ") != std::string::npos;
  })) << plugin.output();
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

// The installer ends Kandrel as the career application does, then replaces every file.
TEST_F(WindowsInstaller, InstallingWhileKandrelRunsEndsItFirstAndReplacesItsFiles) {
  const auto kandrel = runningKandrel();
  ASSERT_TRUE(kandrel->running());
  const fs::path readMe = simulator_ / "Kandrel/README.txt";
  const std::string shipped = fileContent(readMe);
  std::ofstream(readMe) << "an older read-me\n";
  std::string output;
  EXPECT_EQ(installSilently(output), 0) << output;
  const auto exitCode = kandrel->waitForExit(1s);
  ASSERT_TRUE(exitCode.has_value()) << "the installer left kandrel.exe running";
  EXPECT_EQ(*exitCode, 0);
  EXPECT_EQ(fileContent(readMe), shipped);
  EXPECT_FALSE(fs::exists(simulator_ / "beenden.anfrage"));
  EXPECT_EQ(programEntries(kEntryName).size(), 1u);
  fs::remove(simulator_ / "kandrel.output");
}

// A kandrel.exe that does not end (here the simulator stand-in under that name): after a bounded
// wait the installer and the uninstaller give up with an error, and every file stays as it was.
TEST_F(WindowsInstaller,
       InstallingOrUninstallingWhileAKandrelThatDoesNotEndRunsFailsAndChangesNothing) {
  const fs::path kandrel = simulator_ / "kandrel.exe";
  const fs::path shipped = drive_->path() / "kandrel.exe.shipped";
  fs::rename(kandrel, shipped);
  fs::copy_file(KANDREL_STAND_IN_PROGRAM, kandrel);
  const std::map<std::string, std::string> files = filesOf(simulator_);
  {
    // The stand-in runs until its input ends and says "ready" once it does.
    ChildProcess stuck({{"/bin/sh", "-c", R"(sleep 600 | "$0" "$1")", KANDREL_RUN_IN_WINE,
                         kSimulatorWindowsFolder + R"(\kandrel.exe)"},
                        simulator_,
                        {},
                        drive_->path() / "stuck.output"});
    ASSERT_TRUE(
        eventually(30s, [&] { return stuck.output().starts_with("ready ") || !stuck.running(); }));
    ASSERT_TRUE(stuck.running()) << stuck.output();
    std::string output;
    EXPECT_NE(installSilently(output), 0) << output;
    EXPECT_EQ(filesOf(simulator_), files) << "the installer changed files";
    EXPECT_NE(
        runCommandLine(entryFor(kSimulatorWindowsFolder).value("QuietUninstallString"), output), 0)
        << output;
    EXPECT_EQ(filesOf(simulator_), files) << "the uninstaller removed files";
    EXPECT_TRUE(stuck.running());
  }
  EXPECT_EQ(programEntries(kEntryName).size(), 1u);
  EXPECT_EQ(kandrelShortcuts().size(), 1u);
  fs::remove(kandrel);
  fs::rename(shipped, kandrel);
}

TEST_F(WindowsInstaller, ASecondSimulatorFolderGetsAnEntryAndAShortcutOfItsOwn) {
  std::string output;
  ASSERT_EQ(installSilently(output, kSecondWindowsFolder), 0) << output;
  EXPECT_TRUE(fs::exists(second_ / "kandrel.exe"));
  const auto entries = programEntries(kEntryName);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_NE(entries[0].value("DisplayName"), entries[1].value("DisplayName"));
  EXPECT_NE(entryFor(kSecondWindowsFolder).value("DisplayName").find(kSecondSimulator),
            std::string::npos);
  entryFor(kSimulatorWindowsFolder);
  const auto shortcuts = kandrelShortcuts();
  ASSERT_EQ(shortcuts.size(), 2u);
  EXPECT_EQ(std::ranges::count_if(
                shortcuts,
                [](const std::string& name) { return name.find(kLibrary) != std::string::npos; }),
            1);
  EXPECT_EQ(std::ranges::count_if(shortcuts,
                                  [](const std::string& name) {
                                    return name.find(kSecondSimulator) != std::string::npos;
                                  }),
            1);
}

// Silent, as management tools run the list's entry, while Kandrel runs from that folder.
TEST_F(WindowsInstaller, UninstallingFromTheListWhileKandrelRunsEndsItAndLeavesTheDriversFiles) {
  const std::set<std::string> whileInstalled = contentOf(simulator_);
  const auto kandrel = runningKandrel();
  ASSERT_TRUE(kandrel->running());
  std::string output;
  ASSERT_EQ(runCommandLine(entryFor(kSimulatorWindowsFolder).value("QuietUninstallString"), output),
            0)
      << output;
  const auto exitCode = kandrel->waitForExit(1s);
  ASSERT_TRUE(exitCode.has_value()) << "the uninstaller left kandrel.exe running";
  EXPECT_EQ(*exitCode, 0);
  fs::remove(simulator_ / "kandrel.output");
  // The uninstaller itself goes a moment after it ended.
  EXPECT_TRUE(eventually(
      60s, [&] { return !fs::exists(simulator_ / "Kandrel"); }, 500ms));

  std::set<std::string> expected;
  for (const auto& name : whileInstalled)
    if (name != "kandrel.exe" && name.rfind("Kandrel", 0) != 0) expected.insert(name);
  EXPECT_EQ(contentOf(simulator_), expected);
  for (const auto& name : kDriversFiles) EXPECT_TRUE(expected.contains(name)) << name;
  EXPECT_TRUE(expected.contains("kandrel.log"));
  const auto entries = programEntries(kEntryName);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].value("InstallLocation"), kSecondWindowsFolder);
  EXPECT_EQ(kandrelShortcuts().size(), 1u);
}

// The driver may also start the uninstaller in Kandrel\ by hand: it goes on from a copy of itself
// in the temporary folder, which it takes away too.
TEST_F(WindowsInstaller, TheLastCopyGoesFromTheListToo) {
  int exitCode = 0;
  const std::string output =
      wine({kSecondWindowsFolder + R"(\Kandrel\uninstall.exe)", "/S"}, exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_TRUE(eventually(
      60s, [&] { return !fs::exists(second_ / "Kandrel"); }, 500ms));
  EXPECT_EQ(contentOf(second_), (std::set<std::string>{"Omsi.exe"}));
  EXPECT_TRUE(programEntries(kEntryName).empty());
  EXPECT_TRUE(kandrelShortcuts().empty());
  EXPECT_TRUE(eventually(
      30s, [] { return uninstallerCopies().empty(); }, 500ms))
      << uninstallerCopies().size() << " copies of the uninstaller stay";
}

}  // namespace
}  // namespace kandrel::e2e
