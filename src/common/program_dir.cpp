/*
 * Finds the executable's folder and tests by an actual write and delete, rather than by reading
 * permissions, whether a folder takes files.
 */
#include "common/program_dir.h"

#include <system_error>

#include "common/atomic_file.h"
#include "platform/executable_path.h"

namespace kandrel {

std::filesystem::path programFolder() { return platform::executablePath().parent_path(); }

bool canWriteIn(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / ".kandrel-write-check";
  try {
    writeMarkerFile(probe);
  } catch (const std::system_error&) {
    return false;
  }
  std::error_code error;
  // remove returns false without an error when the probe is already gone.
  return std::filesystem::remove(probe, error) && !error;
}

}  // namespace kandrel
