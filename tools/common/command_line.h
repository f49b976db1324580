#pragma once

#include <string_view>

namespace kandrel::tools {

// The number that follows a command line option. A missing, malformed or out-of-range one ends
// the tool with exit code 2 after telling "<tool>: <option> needs ..." and the usage text.
long wholeNumberOption(std::string_view tool, std::string_view option, const char* text,
                       long lowest, long highest, std::string_view usage);

}  // namespace kandrel::tools
