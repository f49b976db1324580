// Saves pictures of a tour report and the logbook: report_pictures <folder>. Writes the report of
// an invented one-hour drive and the logbook of forty invented drives and saves what headless
// Chromium shows of them at 1280 x 800 (a desktop) and 390 x 844 (a phone): each page's top and,
// for the phone, the report scrolled to the speed chart and the logbook to its drives.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "browser_driver/browser_driver.h"
#include "report/journal_writer.h"
#include "report/tour_report.h"
#include "synthetic_tour.h"

namespace {

using namespace std::chrono_literals;
using kandrel::tools::BrowserDriver;

struct Picture {
  const char* page;  // "report" or "logbook"
  const char* language;
  int width;
  int height;
  const char* scrolledTo;  // a CSS selector, or nullptr for the page's top
  const char* suffix;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: report_pictures <folder>\n";
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  try {
    for (const Picture& picture :
         {Picture{"report", "eng", 1280, 800, nullptr, ""},
          Picture{"report", "eng", 390, 844, nullptr, ""},
          Picture{"report", "eng", 390, 844, "section:nth-of-type(3)", "-charts"},
          Picture{"report", "deu", 1280, 800, nullptr, ""},
          Picture{"logbook", "eng", 1280, 800, nullptr, ""},
          Picture{"logbook", "eng", 390, 844, nullptr, ""},
          Picture{"logbook", "eng", 390, 844, "section:nth-of-type(3)", "-drives"},
          Picture{"logbook", "deu", 1280, 800, nullptr, ""}}) {
      const std::filesystem::path programDir =
          folder / "program" / (std::string(picture.page) + "-" + picture.language);
      std::filesystem::remove_all(programDir);
      const bool logbook = std::string(picture.page) == "logbook";
      if (logbook) kandrel::tools::writeSyntheticDrives(programDir, 40, picture.language);
      const auto journal = kandrel::tools::writeSyntheticJourney(programDir, 1.0, picture.language);
      const auto written =
          kandrel::writeReportAndLogbook(programDir, journal, kandrel::noEventLog());
      const auto report = logbook ? kandrel::logbookPathOf(programDir) : written;

      BrowserDriver browser({.width = picture.width, .height = picture.height});
      browser.open("file://" + report.string());
      if (!kandrel::tools::waitFor(
              [&] { return browser.run("return document.readyState") == "complete"; }, 10s)) {
        throw std::runtime_error("the report did not load");
      }
      if (picture.scrolledTo != nullptr) {
        browser.run(std::string("document.querySelector('") + picture.scrolledTo +
                    "').scrollIntoView()");
      }
      const std::filesystem::path file =
          folder / (std::string(picture.page) + "-" + std::string(picture.language).substr(0, 2) +
                    "-" + std::to_string(picture.width) + "x" + std::to_string(picture.height) +
                    picture.suffix + ".png");
      std::ofstream(file, std::ios::binary) << browser.screenshotPng();
      std::cout << "report_pictures: " << file.string() << "\n";
    }
  } catch (const std::exception& error) {
    std::cerr << "report_pictures: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
