#pragma once

// What the tests of the Windows package (zip and installer) share: running programs to their end,
// reading kandrel.log, starting and ending kandrel.exe under Wine, closing its message boxes.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/child_process.h"
#include "e2e/program_folder.h"

namespace kandrel::e2e {

using namespace std::chrono_literals;

// Kandrel under Wine starts slower than natively: the bounds are generous, they time nothing.
constexpr auto kStartBound = 120s;

std::string environmentValue(const char* name);

// What a finished program printed; it must end within the bound.
std::string outputOf(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                     int& exitCode);

// Whether a line of kandrel.log in the program folder holds the text.
bool logHas(const std::filesystem::path& programFolder, const std::string& text);

// kandrel.exe started under Wine; `program` may be a Windows path (K:\...\kandrel.exe).
std::unique_ptr<ChildProcess> startKandrel(const std::filesystem::path& programFolder,
                                           const std::string& program);
// kandrel.exe started from the folder the zip was unpacked into.
std::unique_ptr<ChildProcess> startKandrel(const ProgramFolder& folder);

// A German job from the career stand-in in the folder.
void prepareJob(const ProgramFolder& folder);
// The zip (KANDREL_WINDOWS_ZIP) unpacked into the folder as a driver would, replacing what it
// holds.
void unpackZip(const ProgramFolder& folder);

// Ends Kandrel as the career application does; its exit code, if it ended within the bound.
std::optional<int> endKandrel(const std::filesystem::path& programFolder, ChildProcess& kandrel);

// Closes kandrel.exe's message boxes as the driver who read them would.
void closeMessageBoxes(const std::filesystem::path& folder);

// A window line of overlay_window_check: "<title>" <class> <left> <top> <right> <bottom> <verdict>
struct ListedWindow {
  std::string title;
  std::string className;
  int left = 0, top = 0, right = 0, bottom = 0;
  std::string verdict;  // "ok", "lacks ..." or "dialog"
};

std::vector<ListedWindow> listedWindows(const std::string& output);

// The content of a file, "" when there is none.
std::string fileContent(const std::filesystem::path& file);

}  // namespace kandrel::e2e
