/*
 * Finds the running program's own file through the kernel's /proc/self/exe link; throws if the
 * link cannot be read.
 */
#include "platform/executable_path.h"

namespace kandrel::platform {

std::filesystem::path executablePath() { return std::filesystem::read_symlink("/proc/self/exe"); }

}  // namespace kandrel::platform
