/*
 * Turns a timetable name into the path of an existing file below the texture folder, or into a
 * message for the driver. The name is converted to UTF-8 first, then split, checked and joined
 * part by part.
 */
#include "overlay/timetable_picture.h"

#include <system_error>
#include <vector>

#include "common/code_page.h"

namespace kandrel {
namespace {

std::filesystem::path pathFromUtf8(std::string_view utf8) {
  // A u8string makes the path read the bytes as UTF-8, not in the system's narrow encoding.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string pathText(const std::filesystem::path& path) {
  const auto utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

// Empty parts are kept: "\a" gives "" and "a". The parts are views into `name`, whose text must
// outlive them.
std::vector<std::string_view> nameParts(std::string_view name) {
  std::vector<std::string_view> parts;
  while (true) {
    const auto end = name.find_first_of("\\/");
    parts.push_back(name.substr(0, end));
    if (end == std::string_view::npos) return parts;
    name.remove_prefix(end + 1);
  }
}

// Only plain names and sub-folders: no "..", no root ("\x"), no drive ("C:x").
bool staysInsideFolder(const std::vector<std::string_view>& parts) {
  // A single empty part is an empty name; it passes here, but the folder itself is then no regular
  // file.
  if (parts.size() > 1 && parts.front().empty()) return false;
  for (const auto part : parts) {
    if (part == ".." || part.find(':') != std::string_view::npos) return false;
  }
  return true;
}

std::string missingMessage(const std::string& shownPath) {
  return shownPath + " does not exist!\n\nYou haven't set your timetable yet!";
}

}  // namespace

TimetableLookup findTimetablePicture(const std::filesystem::path& programDir,
                                     std::string_view name) {
  const std::string utf8Name = ansiToUtf8(name);
  const auto parts = nameParts(utf8Name);
  auto path = programDir / kTextureFolder;
  // Shown as looked for, so the driver recognises the name the simulator uses.
  const std::string shownPath = pathText(path) + "/" + utf8Name;

  if (!staysInsideFolder(parts)) return {std::nullopt, missingMessage(shownPath)};
  for (const auto part : parts) {
    // Doubled separators leave empty parts, so "a\\b" becomes a/b.
    if (!part.empty()) path /= pathFromUtf8(part);
  }
  // With an error code, a failed file query returns false instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return {std::nullopt, missingMessage(pathText(path))};
  }
  return {path, {}};
}

std::string unreadablePictureMessage(const std::filesystem::path& file) {
  return pathText(file) + " is no picture that can be shown!";
}

}  // namespace kandrel
