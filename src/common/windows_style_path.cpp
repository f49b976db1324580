/*
 * Resolves a Windows-style name in two stages: the name as written is tried first, and only if
 * that is no regular file does a walk go down part by part, ignoring case where needed. The walk
 * never goes back: once a part is settled, later parts are looked up only below it. File system
 * errors are taken as error codes and count as "not found".
 */
#include "common/windows_style_path.h"

#include <string>
#include <system_error>

#include "common/text_case.h"

namespace kandrel {
namespace {

std::filesystem::path pathFromUtf8(std::string_view utf8) {
  std::u8string text;
  text.reserve(utf8.size());
  // Bytes of multi-byte UTF-8 characters are all 0x80 or above, so this cannot split one.
  for (const char c : utf8) text.push_back(c == '\\' ? u8'/' : static_cast<char8_t>(c));
  return std::filesystem::path(text);
}

std::string utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

bool isRegularFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

// The entry of `folder` named like `part` without regard to case; of several, the first by name,
// so the choice does not depend on the order in which the system lists them.
std::optional<std::filesystem::path> entryIgnoringCase(const std::filesystem::path& folder,
                                                       const std::filesystem::path& part) {
  const std::string wanted = foldCase(utf8Of(part));
  std::optional<std::filesystem::path> found;
  std::error_code error;
  // An error midway ends the loop and keeps the best match so far.
  for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
       entries.increment(error)) {
    const std::filesystem::path name = entries->path().filename();
    if (foldCase(utf8Of(name)) != wanted) continue;
    // With "Bus.hof" and "bus.hof" both present and "BUS.HOF" wanted, "Bus.hof" wins, as 'B' sorts
    // before 'b'.
    if (!found || name < found->filename()) found = entries->path();
  }
  return found;
}

}  // namespace

std::optional<std::filesystem::path> findFileNamedWindowsStyle(const std::filesystem::path& base,
                                                               std::string_view utf8Name) {
  const std::filesystem::path name = pathFromUtf8(utf8Name);
  const std::filesystem::path start = name.is_absolute() ? name.root_path() : base;
  const std::filesystem::path relative = name.is_absolute() ? name.relative_path() : name;
  if (isRegularFile(start / relative)) return start / relative;

  std::filesystem::path current = start;
  for (const std::filesystem::path& part : relative) {
    // A trailing separator gives an empty last part.
    if (part.empty() || part == ".") continue;
    std::error_code ignored;
    // An exact spelling wins over entries that differ in case.
    if (part == ".." || std::filesystem::exists(current / part, ignored)) {
      current /= part;
      continue;
    }
    const auto matching = entryIgnoringCase(current, part);
    if (!matching) return std::nullopt;
    current = *matching;
  }
  if (!isRegularFile(current)) return std::nullopt;
  return current;
}

}  // namespace kandrel
