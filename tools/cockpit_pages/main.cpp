// Plays paired cockpit pages for the program benchmark:
//   cockpit_pages <port> <pairing code> <pages> <seconds>
// then prints how many messages and bytes came per page.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "cockpit_pages/watching_pages.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: cockpit_pages <port> <pairing code> <pages> <seconds>\n";
    return 2;
  }
  const auto port = static_cast<std::uint16_t>(std::atoi(argv[1]));
  const int pages = std::atoi(argv[3]);
  const int seconds = std::atoi(argv[4]);
  if (pages < 1 || seconds < 1) {
    std::cerr << "cockpit_pages: pages and seconds must be above 0\n";
    return 2;
  }
  try {
    kandrel::tools::WatchingPages watching(port, argv[2], pages);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::cout << "cockpit_pages: " << pages << " pages, " << seconds
              << " s: " << watching.messages() / pages << " messages, " << watching.bytes() / pages
              << " bytes per page" << std::endl;
  } catch (const std::exception& error) {
    std::cerr << "cockpit_pages: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
