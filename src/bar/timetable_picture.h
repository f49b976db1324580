#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Finding the timetable picture the simulator uses: the plugin names a file below the simulator's
// texture folder ("Texture" in the program folder).
namespace kandrel {

inline constexpr std::string_view kTextureFolder = "Texture";

struct TimetableLookup {
  // An existing file inside the texture folder; empty when there is none to load.
  std::optional<std::filesystem::path> file;
  // When there is no file: the path looked for, in UTF-8, as the driver is told it.
  std::string missingPath;
};

// `name` is the plugin's text in the ANSI code page, parts separated by "\" or "/". A name that
// would lead out of the texture folder (a ".." part, a root or drive) counts as missing; so does
// an empty name, which names the folder itself.
TimetableLookup findTimetablePicture(const std::filesystem::path& programDir,
                                     std::string_view name);

}  // namespace kandrel
