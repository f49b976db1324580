/*
 * Runs helper programs to their end and starts and stops kandrel.exe for the package's tests.
 * Short runs go through outputOf, which collects output and exit code; startKandrel instead
 * returns a process that goes on running, which the tests watch through its log and end with
 * endKandrel. Failed preparation throws, so that a suite's setup can catch it and report it.
 */
#include "package_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace kandrel::e2e {

namespace fs = std::filesystem;

// An unset variable and an empty one look the same to the caller.
std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string outputOf(const std::vector<std::string>& argv, const fs::path& folder, int& exitCode) {
  const auto outputFile = folder / ("output-" + std::to_string(std::rand()) + ".txt");
  ChildProcess program({argv, folder, {}, outputFile});
  // A program still running after 60 s yields -1, so callers that check for 0 take it as a
  // failure.
  exitCode = program.waitForExit(60s).value_or(-1);
  const std::string output = program.output();
  // The file lies in the caller's folder, often the simulator's, whose content the tests compare.
  fs::remove(outputFile);
  return output;
}

std::string fileContent(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream content;
  content << stream.rdbuf();
  return content.str();
}

bool logHas(const fs::path& programFolder, const std::string& text) {
  // Without a log yet the content is "", so tests can poll this from the moment Kandrel starts.
  return fileContent(programFolder / "kandrel.log").find(text) != std::string::npos;
}

std::unique_ptr<ChildProcess> startKandrel(const fs::path& programFolder,
                                           const std::string& program) {
  // Returns without waiting until Kandrel is ready; kandrel.output stays in the folder afterwards.
  return std::make_unique<ChildProcess>(
      ChildProcess::Launch{{KANDREL_RUN_IN_WINE, program, "--print-cockpit-code"},
                           programFolder,
                           {},
                           programFolder / "kandrel.output"});
}

std::unique_ptr<ChildProcess> startKandrel(const ProgramFolder& folder) {
  return startKandrel(folder.path(), (folder / "kandrel.exe").string());
}

void prepareJob(const ProgramFolder& folder) {
  int exitCode = 0;
  const std::string output = outputOf({KANDREL_E2E_CAREER_APP, "prepare", folder.path().string()},
                                      folder.path(), exitCode);
  if (exitCode != 0) throw std::runtime_error("career_app prepare failed: " + output);
}

void unpackZip(const ProgramFolder& folder) {
  const std::string zip = environmentValue("KANDREL_WINDOWS_ZIP");
  if (zip.empty()) throw std::runtime_error("KANDREL_WINDOWS_ZIP names no zip");
  int exitCode = 0;
  // Without -o, unzip would ask before replacing a file.
  const std::string output = outputOf(
      {"/usr/bin/unzip", "-q", "-o", zip, "-d", folder.path().string()}, folder.path(), exitCode);
  if (exitCode != 0) throw std::runtime_error("cannot unpack " + zip + ": " + output);
  if (!folder.has("kandrel.exe"))
    throw std::runtime_error(zip + " holds no kandrel.exe at its top");
}

std::optional<int> endKandrel(const fs::path& programFolder, ChildProcess& kandrel) {
  // An empty file of this name is the request to end. No value comes back if Kandrel still runs
  // after 30 s, which keeps that apart from a bad exit code.
  std::ofstream(programFolder / "beenden.anfrage").close();
  return kandrel.waitForExit(30s);
}

void closeMessageBoxes(const fs::path& folder) {
  int exitCode = 0;
  const std::string output =
      outputOf({KANDREL_RUN_IN_WINE, KANDREL_OVERLAY_CHECK, "--close-dialogs", "kandrel.exe"},
               folder, exitCode);
  // Marks the test as failed but lets it go on, unlike the throwing helpers above.
  EXPECT_EQ(exitCode, 0) << output;
}

std::vector<ListedWindow> listedWindows(const std::string& output) {
  // The delimiter "re" is needed because the pattern itself holds )". Coordinates may be negative,
  // and the last group takes the rest of the line, so a verdict may hold spaces.
  static const std::regex kLine(R"re("(.*)" (\S+) (-?\d+) (-?\d+) (-?\d+) (-?\d+) (.*))re");
  std::vector<ListedWindow> windows;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    // The pattern's dot does not match a carriage return, so a line that kept one would be
    // dropped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch match;
    // Lines of another form are passed over, so other output may stand between the windows.
    if (!std::regex_match(line, match, kLine)) continue;
    windows.push_back({match[1], match[2], std::stoi(match[3]), std::stoi(match[4]),
                       std::stoi(match[5]), std::stoi(match[6]), match[7]});
  }
  return windows;
}

}  // namespace kandrel::e2e
