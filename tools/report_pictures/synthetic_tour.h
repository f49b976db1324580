#pragma once

#include <filesystem>

namespace kandrel::tools {

// Writes the journal of an invented drive on line 42, `hours` long, into the program folder's
// "reports" and returns its path: one sample a second, a stop every two and a half minutes with a
// delay that wanders, a few speed camera flashes, one collision and tickets sold at the stops.
// The same hours give the same journal, in the language given.
std::filesystem::path writeSyntheticJourney(const std::filesystem::path& programDir, double hours,
                                            const char* languageCode = "eng");

}  // namespace kandrel::tools
