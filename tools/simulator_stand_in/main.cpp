// Omsi.exe, the simulator stand-in on Linux. Holds the simulator's memory map in its own image
// and takes commands on standard input, one a line (see commands.h), answering each with one
// line on standard output. Ends at end of input, or keeps running until killed with --stay.
// Its image carries the build's title text, as the simulator's executable does; the variant built
// for another build carries another one.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "commands.h"
#include "simulator_image.h"

namespace {

constexpr char kTitle[] = "OMSI " KANDREL_STAND_IN_BUILD;

constexpr const char* kUsage =
    "usage: Omsi.exe [--stay]\n"
    "Plays the simulator's process: holds its memory map, prints \"ready\" with its process id\n"
    "and module base, then takes commands on standard input, one a line (tours, record,\n"
    "position, pause, option, recordobject, show, quit), answering each with one line. Ends at\n"
    "the end of input; --stay keeps it running until it is killed.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--help") {
    std::cout << kUsage;
    return 0;
  }
  const bool stay = argc > 1 && std::string_view(argv[1]) == "--stay";
  const auto image = simulator_stand_in::SimulatorImage::layOut();
  if (!image) {
    std::cerr << "Omsi.exe: the image does not hold the memory map; build without PIE\n";
    return 1;
  }
  char base[16];
  std::snprintf(base, sizeof base, "0x%08X", image->moduleBase());
  std::cout << "ready pid=" << getpid() << " base=" << base << " title=" << kTitle << std::endl;

  for (std::string line; std::getline(std::cin, line);) {
    if (line == "quit") return 0;
    if (line.empty()) continue;
    std::cout << simulator_stand_in::runCommand(*image, line) << std::endl;
  }
  while (stay) pause();
  return 0;
}
