// Saves pictures of the stream overlay: overlay_pictures <picture of the simulator> <folder>.
// Serves the overlay from a cockpit over a store holding a tour's values, opens it in headless
// Chromium at 1920 x 1080 drawn on nothing, as a broadcast's browser source does, checks that
// the page left the picture's corners transparent, and saves it laid over the simulator's picture:
// both layouts in English and German, and the faded values of a silent simulator.
#include <QImage>
#include <QPainter>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "browser_driver/browser_driver.h"
#include "cockpit/cockpit_server.h"

namespace {

using namespace std::chrono_literals;
using kandrel::tools::BrowserDriver;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Picture {
  const char* name;
  const char* languageCode;
  const char* query;
  const char* delay;
  bool live = true;
};

const Picture kPictures[] = {
    {"overlay-en-box", "eng", "", "-1,9"},
    {"overlay-de-box-dark", "deu", "style=dark", "+0,8"},
    {"overlay-en-bar", "eng", "show=line,next,terminus,delay,speed,clock,stop&layout=bar", "+4,2"},
    {"overlay-de-bar-large", "deu", "show=line,next,delay,stop&layout=bar&scale=1.5", "+2,6"},
    {"overlay-en-box-silent", "eng", "", "-1,9", false},
};

void fillTourValues(kandrel::LiveValueStore& store, const Picture& picture) {
  namespace slot = kandrel::slot;
  store.set(slot::speed, "47.4");
  store.set(slot::clockText, "14:38:02");
  store.set(slot::delay, picture.delay);
  store.set(slot::nextStop, "Marktplatz");
  store.set(slot::terminus, "Hauptbahnhof");
  store.set(slot::stopRequest, "1");
}

// The cockpit the overlay comes from, with a plugin that keeps talking while the picture is live.
struct OverlayCockpit {
  explicit OverlayCockpit(const Picture& picture)
      : server({.store = store,
                .pairing = pairing,
                .languageCode = [code = std::string(picture.languageCode)] { return code; },
                .programDir = std::filesystem::temp_directory_path(),
                .log = kandrel::noEventLog(),
                .approvals = approvals,
                .runningJob =
                    [] {
                      return kandrel::RunningJobNames{"42", "3"};
                    }},
               0) {
    fillTourValues(store, picture);
    if (picture.live) {
      plugin = std::jthread([this](std::stop_token stop) {
        while (!stop.stop_requested()) {
          store.notePluginLine(std::chrono::steady_clock::now());
          std::this_thread::sleep_for(200ms);
        }
      });
    }
  }
  ~OverlayCockpit() { plugin = {}; }

  kandrel::LiveValueStore store;
  kandrel::PairingBook pairing;
  kandrel::ApprovalBook approvals;
  kandrel::CockpitServer server;
  std::jthread plugin;
};

QImage overlayShot(const Picture& picture) {
  OverlayCockpit cockpit(picture);
  BrowserDriver browser({.width = kWidth, .height = kHeight});
  browser.drawOnNothing();
  browser.open("http://127.0.0.1:" + std::to_string(cockpit.server.port()) + "/overlay?" +
               picture.query);
  const std::string shown =
      std::string("document.getElementById('line').textContent === '42 / 3' && ") +
      (picture.live ? "!" : "") + "document.getElementById('overlay').classList.contains('faded')";
  if (!kandrel::tools::waitFor([&] { return browser.run("return " + shown) == true; }, 10s)) {
    throw std::runtime_error(std::string(picture.name) + ": the overlay did not show the values");
  }
  // The fading takes its time.
  std::this_thread::sleep_for(600ms);
  const std::string png = browser.screenshotPng();
  QImage shot = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                 static_cast<int>(png.size()), "PNG");
  for (const QPoint corner :
       {QPoint(0, 0), QPoint(kWidth - 1, 0), QPoint(kWidth - 1, kHeight - 1)}) {
    if (shot.isNull() || qAlpha(shot.pixel(corner)) != 0) {
      throw std::runtime_error(std::string(picture.name) + ": the page is not transparent");
    }
  }
  return shot;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: overlay_pictures <picture of the simulator> <folder>\n";
    return 2;
  }
  const QImage simulator =
      QImage(QString::fromLocal8Bit(argv[1]))
          .scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
          .convertToFormat(QImage::Format_RGB32);
  if (simulator.isNull()) {
    std::cerr << "overlay_pictures: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::filesystem::path folder = argv[2];
  std::filesystem::create_directories(folder);
  try {
    for (const Picture& picture : kPictures) {
      QImage scene = simulator;
      QPainter painter(&scene);
      painter.drawImage(0, 0, overlayShot(picture));
      painter.end();
      const std::filesystem::path file = folder / (std::string(picture.name) + ".png");
      if (!scene.save(QString::fromStdString(file.string()))) {
        throw std::runtime_error("cannot write " + file.string());
      }
      std::cout << "overlay_pictures: " << file.string() << "\n";
    }
  } catch (const std::exception& failure) {
    std::cerr << "overlay_pictures: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
