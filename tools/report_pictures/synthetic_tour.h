#pragma once

#include <filesystem>

namespace kandrel::tools {

// Writes the journal of an invented drive on line 42, `hours` long, into the program folder's
// "reports" and returns its path: one sample a second, a stop every two and a half minutes with a
// delay that wanders, a few speed camera flashes, one collision and tickets sold at the stops.
// The same hours give the same journal, in the language given.
// `finished` false leaves the journal as a running drive has it, without its end.
std::filesystem::path writeSyntheticJourney(const std::filesystem::path& programDir, double hours,
                                            const char* languageCode = "eng", bool finished = true);

// Writes the journals of `drives` invented drives over the weeks up to 14 December 2026, two a
// day, on five lines (one with a long name), each with its figures kept beside it as after its
// report, so the logbook is built as a driver's Kandrel builds it. The same count gives the same
// drives; the newest is in the language given.
void writeSyntheticDrives(const std::filesystem::path& programDir, int drives,
                          const char* languageCode = "eng");

}  // namespace kandrel::tools
