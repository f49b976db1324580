// Saves pictures of the cockpit page: cockpit_pictures <folder>. Serves the page from a cockpit
// over a store holding a tour's values, pairs a headless Chromium with it and saves what it shows:
// the live values at 390 x 844 (a phone) and 1280 x 800 (a tablet or second monitor) in English
// and German, and in all four languages at 390 x 844 the IBIS keypad, the Tour tab, the pairing
// form after an out-of-date code and while it asks the driver, the values once Kandrel is gone
// and a page that gave way to newer ones of the same device.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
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

// The Tour tab's data: the stops of a running job so far, and a last report to open.
std::string tourSoFar() {
  return R"({"job":{"line":"42","tour":"3","start":"14:30"},"lastReport":true,"stops":[)"
         R"({"stop":"Hauptbahnhof","clock":"14:32:30","delay":-0.4},)"
         R"({"stop":"Königsplatz","clock":"14:35:00","delay":0.2},)"
         R"({"stop":"Mühlenstraße","clock":"14:37:30","delay":0.9},)"
         R"({"stop":"Schloßpark","clock":"14:40:00","delay":1.6},)"
         R"({"stop":"Am Bärenbrunnen","clock":"14:42:30","delay":1.1},)"
         R"({"stop":"Rathaus","clock":"14:45:00","delay":0.3}]})";
}

// A cockpit of its own for every picture, so the browser remembers nothing from the one before.
struct PictureCockpit {
  PictureCockpit(const std::string& jobLanguage, const std::filesystem::path& folder)
      : languageCode(jobLanguage),
        server({.store = store,
                .pairing = pairing,
                .languageCode = [jobLanguage] { return jobLanguage; },
                .programDir = folder,
                .log = kandrel::noEventLog(),
                .approvals = approvals,
                .tourStatus = tourSoFar},
               0) {
    fillTourValues(store);
  }

  std::string link(std::string_view code) const {
    return kandrel::cockpitPairingLink("127.0.0.1", server.port(), code, languageCode);
  }

  const std::string languageCode;
  kandrel::LiveValueStore store;
  kandrel::PairingBook pairing;
  kandrel::ApprovalBook approvals;
  // A plugin that keeps talking, so the pictures show live values, not stale ones.
  std::jthread plugin{[this](std::stop_token stop) {
    while (!stop.stop_requested()) {
      store.notePluginLine(std::chrono::steady_clock::now());
      std::this_thread::sleep_for(200ms);
    }
  }};
  kandrel::CockpitServer server;
};

void waitUntil(BrowserDriver& browser, const std::string& condition, const std::string& what) {
  if (!kandrel::tools::waitFor([&] { return browser.run("return " + condition) == true; }, 10s)) {
    throw std::runtime_error("the page did not show " + what);
  }
}

void showLive(BrowserDriver& browser, const PictureCockpit& cockpit) {
  browser.open(cockpit.link(cockpit.pairing.code()));
  waitUntil(browser,
            "document.getElementById('speed').textContent === '47' && "
            "!document.getElementById('livePanel').classList.contains('old')",
            "the values");
}

struct Scene {
  const char* name;  // empty for the live values
  std::function<void(BrowserDriver&, PictureCockpit&)> show;
};

const Scene kScenes[] = {
    {"", showLive},
    {"ibis",
     [](BrowserDriver& browser, PictureCockpit& cockpit) {
       showLive(browser, cockpit);
       browser.click("[data-tab=ibisTab]");
     }},
    {"tour",
     [](BrowserDriver& browser, PictureCockpit& cockpit) {
       showLive(browser, cockpit);
       browser.click("[data-tab=tourTab]");
       waitUntil(browser, "document.querySelectorAll('#tourStops tr').length === 6", "the stops");
     }},
    {"gone",
     [](BrowserDriver& browser, PictureCockpit& cockpit) {
       showLive(browser, cockpit);
       cockpit.server.stop();
       waitUntil(browser, "!document.getElementById('staleNotice').hidden", "Kandrel gone");
     }},
    {"too-many-pages",
     [](BrowserDriver& browser, PictureCockpit& cockpit) {
       showLive(browser, cockpit);
       // Four more pages of this browser take its pairing's live places.
       browser.run("window.others = [1, 2, 3, 4].map(() => pairing.socket('/live'))");
       waitUntil(browser, "page.crowded === 'gaveWay'", "too many pages");
     }},
    {"old-code",
     [](BrowserDriver& browser, PictureCockpit& cockpit) {
       browser.open(cockpit.link(cockpit.pairing.code() == "000000" ? "111111" : "000000"));
       waitUntil(browser, "!document.getElementById('pairingMessage').hidden", "the refusal");
     }},
    {"ask-driver",
     [](BrowserDriver& browser, PictureCockpit& cockpit) {
       // Wrong codes from four devices pause pairing; the page offers to ask the driver.
       const std::string wrongCode = cockpit.pairing.code() == "000000" ? "111111" : "000000";
       for (int wrong = 0; wrong < kandrel::PairingBook::kWrongCodesPerCode; ++wrong) {
         cockpit.pairing.pair("192.0.2." + std::to_string(wrong % 4), wrongCode, {});
       }
       browser.open(cockpit.link(cockpit.pairing.code()));
       waitUntil(browser, "!document.getElementById('askButton').hidden", "Ask the driver");
       browser.click("#askButton");
       waitUntil(browser, "document.getElementById('pairingMessage').dataset.text === 'asking'",
                 "the request");
     }},
};

struct Picture {
  const char* languageCode;
  const char* language;
  const Scene& scene;
  int width;
  int height;
};

void save(const Picture& picture, const std::filesystem::path& folder) {
  PictureCockpit cockpit(picture.languageCode, folder);
  BrowserDriver browser({.width = picture.width, .height = picture.height});
  picture.scene.show(browser, cockpit);
  const std::string scene = *picture.scene.name ? std::string(picture.scene.name) + "-" : "";
  const std::filesystem::path file =
      folder / ("cockpit-" + std::string(picture.language) + "-" + scene +
                std::to_string(picture.width) + "x" + std::to_string(picture.height) + ".png");
  std::ofstream(file, std::ios::binary) << browser.screenshotPng();
  std::cout << "cockpit_pictures: " << file.string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: cockpit_pictures <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  struct Language {
    const char* code;
    const char* name;
  };
  const Language languages[] = {{"eng", "en"}, {"deu", "de"}, {"esp", "es"}, {"fra", "fr"}};
  try {
    for (const Language& language : languages) {
      for (const Scene& scene : kScenes) {
        save({language.code, language.name, scene, 390, 844}, folder);
      }
    }
    save({"eng", "en", kScenes[0], 1280, 800}, folder);
    save({"deu", "de", kScenes[0], 1280, 800}, folder);
  } catch (const std::exception& error) {
    std::cerr << "cockpit_pictures: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
