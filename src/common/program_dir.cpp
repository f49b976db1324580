/*
 * Derives the program folder by dropping the file name from the executable's path.
 */
#include "common/program_dir.h"

#include "platform/executable_path.h"

namespace kandrel {

std::filesystem::path programFolder() { return platform::executablePath().parent_path(); }

}  // namespace kandrel
