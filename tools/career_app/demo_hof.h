#pragma once

#include <string>
#include <vector>

namespace kandrel::tools {

// The Hof file of the demo map, lines in Windows-1252: the destinations of line 42 with their
// codes and its two trips, out to the terminus and back, with their stop lists.
std::vector<std::string> demoHofLines();

}  // namespace kandrel::tools
