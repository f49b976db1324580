#pragma once

#include <filesystem>

namespace kandrel {

// The folder of the running executable. Only the program's start-up calls this; everything else
// takes the program folder as a constructor argument.
std::filesystem::path programFolder();

// True when a file can be made, replaced and deleted in the folder, as the exchange files are.
// Leaves nothing behind.
bool canWriteIn(const std::filesystem::path& folder);

}  // namespace kandrel
