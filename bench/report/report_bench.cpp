// The tour report's costs. bench_report [--phase-seconds N]
//  1. Recording beside a plugin that sends 60 lines a second: the process's processor share in
//     alternating phases with and without the recorder, in the same run, and the recorder's own
//     cost of one step (goal: no difference beyond noise; under 0.05 % of a core).
//  2. A three-hour journal: its report written (goal: under 1 s) and its size (under 1 MB).
//  3. That report opened and drawn by headless Chromium, when there is one (goal: under 1 s).
//  4. The logbook of 1,000 drives (their figures kept beside their journals, as after each
//     drive): rebuilt (goal: under 1 s), its size (under 1 MB), drawn by Chromium (under 1 s).
//  5. The end request with a three-hour journal open beside those 1,000 drives: the recorder's
//     stop, which closes the journal and writes its report and the logbook (goal: Kandrel's exit
//     within 2 s; the end waits at most 1 s for the recorder).
#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "report/logbook.h"
#include "report/tour_recorder.h"
#include "report/tour_report.h"
#include "server/plugin_feed.h"
#include "synthetic_tour.h"
#include "tour_script.h"
#ifdef KANDREL_BENCH_BROWSER
#include "browser_driver/browser_driver.h"
#endif

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

class TempFolder {
 public:
  TempFolder() {
    path_ = std::filesystem::temp_directory_path() /
            ("kandrel-bench-report-" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The plugin's side: the scripted tour through the feed at 60 lines a second, reply and store.
class PluginAtSixty {
 public:
  PluginAtSixty(kandrel::LiveValueStore& store, kandrel::TourEventSink& sink)
      : feed_(store, accident_, controls_, sink), thread_([this] { run(); }) {}
  ~PluginAtSixty() {
    stop_ = true;
    thread_.join();
  }

 private:
  void run() {
    kandrel::PluginExchange exchange(feed_);
    const kandrel::tools::TourScript script({.linesPerSecond = 60});
    auto next = Clock::now();
    for (long line = 0; !stop_; ++line) {
      const std::string text = kandrel::tools::joinPluginFields(script.fieldsAt(line));
      exchange.answer(text);
      exchange.afterReply(text);
      next += std::chrono::microseconds(1'000'000 / 60);
      std::this_thread::sleep_until(next);
    }
  }

  kandrel::AccidentSignals accident_;
  kandrel::JobControls controls_;
  kandrel::PluginFeed feed_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

void writeJobFile(const std::filesystem::path& folder) {
  std::FILE* file = std::fopen((folder / "auftragInfos.cfg").string().c_str(), "wb");
  std::fputs("Demo.hof\r\neng\r\n80\r\n6\r\n42\r\n3\r\n14:30\r\n", file);
  std::fclose(file);
}

void recordingShare(int phaseSeconds) {
  TempFolder folder;
  writeJobFile(folder.path());
  kandrel::LiveValueStore store;
  kandrel::TourRecorder recorder({.programDir = folder.path(), .store = store});
  PluginAtSixty plugin(store, recorder);
  std::this_thread::sleep_for(2s);

  double with = 0;
  double without = 0;
  for (int round = 0; round < 2; ++round) {
    for (const bool recording : {false, true}) {
      if (recording) recorder.start();
      const double cpu = processCpuSeconds();
      const auto wall = Clock::now();
      std::this_thread::sleep_for(std::chrono::seconds(phaseSeconds));
      const double share =
          (processCpuSeconds() - cpu) / std::chrono::duration<double>(Clock::now() - wall).count();
      (recording ? with : without) += share / 2;
      if (recording) recorder.stop();
    }
  }
  // The recorder's own work, step by step, on this thread.
  constexpr int kSteps = 2000;
  const double before = threadCpuSeconds();
  for (int i = 0; i < kSteps; ++i) recorder.step(Clock::now());
  const double stepSeconds = (threadCpuSeconds() - before) / kSteps;

  std::printf(
      "recording at 60 lines/s: process %.3f %% of a core without, %.3f %% with "
      "(difference %+.3f %%)\n",
      without * 100, with * 100, (with - without) * 100);
  std::printf(
      "recording at 60 lines/s: one step a second costs %.1f us, %.4f %% of a core "
      "(goal: under 0.05 %%)\n",
      stepSeconds * 1e6, stepSeconds * 100);
}

// The best of five runs of the work, in seconds: the least disturbed by the machine's other load.
template <class Work>
double bestOfFive(Work work) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

std::filesystem::path threeHourReport(const std::filesystem::path& folder) {
  const auto journal = kandrel::tools::writeSyntheticJourney(folder, 3.0);
  std::filesystem::path report;
  const double best =
      bestOfFive([&] { report = kandrel::writeTourReport(journal, kandrel::noEventLog()); });
  std::printf(
      "three-hour journal (%.0f KB): report written in %.0f ms (goal: under 1000 ms), "
      "%.0f KB (goal: under 1024 KB)\n",
      static_cast<double>(std::filesystem::file_size(journal)) / 1024, best * 1000,
      static_cast<double>(std::filesystem::file_size(report)) / 1024);
  return report;
}

void openInChromium([[maybe_unused]] const std::filesystem::path& report, const char* what) {
#ifdef KANDREL_BENCH_BROWSER
  if (!std::filesystem::exists("/usr/bin/chromium")) {
    std::printf("%s in Chromium: no /usr/bin/chromium, not measured\n", what);
    return;
  }
  kandrel::tools::BrowserDriver browser({.width = 1280, .height = 800});
  browser.open("about:blank");
  const auto start = Clock::now();
  browser.open("file://" + report.string());  // returns once the page has loaded
  // Two animation frames after the load: the charts have been laid out and painted.
  browser.run(
      "return new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))");
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const auto paint = browser.run(
      "const p = performance.getEntriesByType('paint').find(e => e.name === "
      "'first-contentful-paint');"
      "return p ? p.startTime : -1");
  std::printf(
      "%s in Chromium: opened and drawn in %.0f ms, first paint at %.0f ms "
      "(goal: under 1000 ms)\n",
      what, seconds * 1000, paint.get<double>());
#else
  std::printf("%s in Chromium: built without the browser driver, not measured\n", what);
#endif
}

std::filesystem::path thousandDriveLogbook(const std::filesystem::path& folder) {
  kandrel::tools::writeSyntheticDrives(folder, 1000);
  std::filesystem::path logbook;
  const double best =
      bestOfFive([&] { logbook = kandrel::rebuildLogbook(folder, kandrel::noEventLog()); });
  std::printf(
      "logbook of 1,000 drives: rebuilt in %.0f ms (goal: under 1000 ms), %.0f KB "
      "(goal: under 1024 KB)\n",
      best * 1000, static_cast<double>(std::filesystem::file_size(logbook)) / 1024);
  return logbook;
}

// The end request as Kandrel meets it: the recorder runs with the three-hour journal of the job
// open (taken up again, as after a restart) and is asked to stop.
void endRequest(const std::filesystem::path& folder) {
  writeJobFile(folder);
  kandrel::tools::writeSyntheticJourney(folder, 3.0, "eng", false);
  kandrel::LiveValueStore store;
  kandrel::TourRecorder recorder({.programDir = folder, .store = store});
  store.set(kandrel::slot::simTimeSeconds, "70000");
  store.set(kandrel::slot::nextStop, "Rathaus");
  store.notePluginLine(Clock::now() + 1h);  // counts as fresh for the whole measurement
  recorder.start();
  while (!recorder.runningTour().job) std::this_thread::sleep_for(50ms);
  const auto start = Clock::now();
  const bool done = recorder.stop(10s);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf(
      "end request with a three-hour journal open beside 1,000 drives: recorder done in "
      "%.0f ms%s (goal: exit within 2000 ms; the end waits 1000 ms at most)\n",
      seconds * 1000, done ? "" : " (not done)");
}

}  // namespace

int main(int argc, char** argv) {
  int phaseSeconds = 10;
  if (argc == 3 && std::strcmp(argv[1], "--phase-seconds") == 0) phaseSeconds = std::atoi(argv[2]);
  TempFolder folder;
  openInChromium(threeHourReport(folder.path()), "three-hour report");
  TempFolder drives;
  openInChromium(thousandDriveLogbook(drives.path()), "logbook of 1,000 drives");
  endRequest(drives.path());
  recordingShare(phaseSeconds);
  return 0;
}
