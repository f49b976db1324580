/*
 * Turns the plugin's name into a path below the texture folder and looks for a file there. The
 * name is converted, split and checked as text before the disk is asked, and the result carries
 * either the file or the path to report.
 */
#include "bar/timetable_picture.h"

#include <system_error>
#include <vector>

#include "common/code_page.h"
#include "common/path_text.h"

namespace kandrel {
namespace {

std::filesystem::path pathFromUtf8(std::string_view utf8) {
  // The char8_t string marks the bytes as UTF-8; from plain char, Windows would read them in its
  // ANSI code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::vector<std::string_view> nameParts(std::string_view name) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto end = name.find_first_of("\\/");
    // An empty name still yields one empty part, so front() in the check below has something to
    // look at.
    parts.push_back(name.substr(0, end));
    if (end == std::string_view::npos) return parts;
    name.remove_prefix(end + 1);
  }
}

// Only plain names and sub-folders: no "..", no root ("\x"), no drive ("C:x").
bool staysInsideFolder(const std::vector<std::string_view>& parts) {
  if (parts.size() > 1 && parts.front().empty()) return false;
  for (const auto part : parts) {
    if (part == ".." || part.find(':') != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace

TimetableLookup findTimetablePicture(const std::filesystem::path& programDir,
                                     std::string_view name) {
  // The parts are views into this string, so it must outlive them.
  const std::string utf8Name = ansiToUtf8(name);
  const auto parts = nameParts(utf8Name);
  auto path = programDir / kTextureFolder;
  // Shown as looked for, so the driver recognises the name the simulator uses.
  const std::string shownPath = pathText(path) + "/" + utf8Name;

  if (!staysInsideFolder(parts)) return {std::nullopt, shownPath};
  for (const auto part : parts) {
    // Doubled or trailing separators leave empty parts, which add nothing to the path.
    if (!part.empty()) path /= pathFromUtf8(part);
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return {std::nullopt, pathText(path)};
  }
  return {path, {}};
}

}  // namespace kandrel
