#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "common/log/memory_log.h"
#include "report/journal_writer.h"
#include "report/tour_recorder.h"
#include "store/live_value_store.h"
#include "support/temp_folder.h"

namespace kandrel::testing {

// A program folder with a job file, a store the test fills as the plugin would, and a recorder
// stepped by hand: each step() stands for one second after the last.
struct RecorderRig {
  explicit RecorderRig(std::string tour = "3") {
    writeJobFile(tour);
    restart();
  }

  // Kandrel ending and starting again: the recorder of the new run reads the job file anew.
  void restart() {
    recorder.reset();
    recorder.emplace(TourRecorderSetup{.programDir = folder.path(), .store = store, .log = log});
    now = std::chrono::steady_clock::now();
  }

  void writeJobFile(const std::string& tour) const {
    folder.write("auftragInfos.cfg", "Vomaxo.hof\r\neng\r\n80\r\n6\r\n42\r\n" + tour +
                                         "\r\n14:30\r\n\r\n\r\n\r\n0\r\n");
  }

  // The plugin's values of one line, as the feed stores them.
  void pluginLine(int clock, std::string_view nextStop, std::string_view delay = "0,5",
                  std::string_view speed = "30") {
    store.set(slot::simTimeSeconds, std::to_string(clock));
    store.set(slot::nextStop, nextStop);
    store.set(slot::delay, delay);
    store.set(slot::speed, speed);
    store.set(slot::passengers, "12");
    store.notePluginLine(now);
  }

  void step() {
    now += std::chrono::seconds(1);
    recorder->step(now);
  }

  TourJournal latest() const {
    const auto journal = latestJournal(folder.path());
    return journal ? readJournal(*journal, noEventLog()) : TourJournal{};
  }

  TempFolder folder;
  LiveValueStore store;
  MemoryLog log;
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  std::optional<TourRecorder> recorder;
};

}  // namespace kandrel::testing
