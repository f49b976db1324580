#pragma once

#include <filesystem>

namespace kandrel {

// The folder of the running executable. Only the program's start-up calls this; everything else
// takes the program folder as a constructor argument.
std::filesystem::path programFolder();

}  // namespace kandrel
