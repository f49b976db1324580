#pragma once

#include <filesystem>
#include <system_error>

namespace kandrel::platform {

// Renames `source` to `target`, replacing an existing `target` in one step: anyone opening
// `target` sees either the old or the new file, never a mix. Both must lie in the same folder.
std::error_code replaceFile(const std::filesystem::path& source,
                            const std::filesystem::path& target) noexcept;

}  // namespace kandrel::platform
