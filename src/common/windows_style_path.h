#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace kandrel {

// Finds a file named the Windows way ("vehicles\Vomaxo\Bus.hof", UTF-8) on any system. Backslashes
// and slashes both separate the parts; a relative name lies below `base`. Where a part does not
// exist as written, a folder entry that differs from it only in case is taken, because folders
// copied from Windows keep whatever case they had. nullopt when no regular file is found.
std::optional<std::filesystem::path> findFileNamedWindowsStyle(const std::filesystem::path& base,
                                                               std::string_view utf8Name);

}  // namespace kandrel
