// Saves pictures of the cockpit page: cockpit_pictures <folder>. Serves the page from a cockpit
// over a store holding a tour's values, pairs a headless Chromium with it and saves what it shows
// at 390 x 844 (a phone) and 1280 x 800 (a tablet or second monitor), in English and German.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "browser_driver/browser_driver.h"
#include "cockpit/cockpit_server.h"
#include "cockpit/lan_address.h"

namespace {

using namespace std::chrono_literals;
using kandrel::tools::BrowserDriver;

void fillTourValues(kandrel::LiveValueStore& store) {
  namespace slot = kandrel::slot;
  store.set(slot::speed, "47");
  store.set(slot::clockText, "14:38:02");
  store.set(slot::delay, "-1,9");
  store.set(slot::passengers, "23");
  store.set(slot::temperatureInside, "21");
  store.set(slot::temperatureOutside, "4");
  store.set(slot::nextStop, "Marktplatz");
  store.set(slot::terminus, "Hauptbahnhof");
  store.set(slot::stopRequest, "1");
  store.set(slot::ibisDisplay, "  12  Hauptbahnhof");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: cockpit_pictures <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);

  kandrel::LiveValueStore store;
  kandrel::PairingBook pairing;
  std::mutex languageLock;
  std::string language;
  kandrel::CockpitServer cockpit({store, pairing,
                                  [&] {
                                    std::scoped_lock guard(languageLock);
                                    return language;
                                  },
                                  folder},
                                 0);
  fillTourValues(store);
  // A plugin that keeps talking, so the pictures show live values, not stale ones.
  std::jthread plugin([&store](std::stop_token stop) {
    while (!stop.stop_requested()) {
      store.notePluginLine(std::chrono::steady_clock::now());
      std::this_thread::sleep_for(200ms);
    }
  });

  struct Picture {
    const char* languageCode;
    const char* name;
    int width;
    int height;
  };
  try {
    for (const Picture& picture :
         {Picture{"", "en", 390, 844}, Picture{"", "en", 1280, 800}, Picture{"deu", "de", 390, 844},
          Picture{"deu", "de", 1280, 800}}) {
      {
        std::scoped_lock guard(languageLock);
        language = picture.languageCode;
      }
      BrowserDriver browser({.width = picture.width, .height = picture.height});
      browser.open(kandrel::cockpitPairingLink("127.0.0.1", cockpit.port(), pairing.code()));
      const bool shown = kandrel::tools::waitFor(
          [&] {
            return browser.run("return document.getElementById('speed').textContent") == "47";
          },
          10s);
      if (!shown) throw std::runtime_error("the page did not show the values");
      const std::filesystem::path file =
          folder / ("cockpit-" + std::string(picture.name) + "-" + std::to_string(picture.width) +
                    "x" + std::to_string(picture.height) + ".png");
      std::ofstream(file, std::ios::binary) << browser.screenshotPng();
      std::cout << "cockpit_pictures: " << file.string() << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << "cockpit_pictures: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
