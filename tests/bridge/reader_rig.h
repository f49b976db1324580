#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/reader_fakes.h"
#include "bridge/simulator_reader.h"
#include "common/exchange/exchange_files.h"
#include "common/log/memory_log.h"
#include "support/temp_folder.h"

namespace kandrel::testing {

// A reader with everything around it, over any simulator backend: a program folder of its own, the
// store, job controls, the break state of a ruled job, a user interface and a log that remember
// what they are given, and a sleeper whose clock moves only by the reader's waits. The reader's
// tests, the Windows backend's test under Wine and the reader's benchmark all build their reader
// here.
class ReaderRig {
 public:
  // The job file with `jobKind` on line 3; with a baseline, the eleven lines that carry it.
  void writeJobFile(std::string_view jobKind, std::string_view baseline = {}) {
    std::string content = "route.hof\r\ndeu\r\n80\r\n" + std::string(jobKind) + "\r\n";
    if (!baseline.empty())
      content += "12\r\n3\r\n06:30\r\n\r\n\r\n\r\n" + std::string(baseline) + "\r\n";
    folder.write(exchange::kJobFile, content);
  }

  // A new reader over `simulator`; it reads the job file as it is now.
  SimulatorReader& makeReader(platform::SimulatorProcesses& simulator,
                              std::vector<SpeedCamera> cameras = {}) {
    auto recordingSleeper = std::make_unique<RecordingSleeper>();
    sleeper = recordingSleeper.get();
    reader = std::make_unique<SimulatorReader>(ReaderSetup{
        .programDir = folder.path(),
        .simulator = simulator,
        .store = store,
        .controls = controls,
        .breakState = breakState,
        .ui = ui,
        .resetClockText = [](std::string_view time) { return std::string(time); },
        .unsupportedBuildText = [] { return std::string("unsupported"); },
        .cameras = std::move(cameras),
        .sleeper = std::move(recordingSleeper),
        .log = log,
        .saveFileOpens = saveFileOpens,
    });
    return *reader;
  }

  TempFolder folder;
  LiveValueStore store;
  JobControls controls;
  BreakState breakState{JobControls::kRuledJobKind};
  FakeUserInterface ui;
  MemoryLog log;
  // How the reader's record keeper tells a save file it can open; set before makeReader.
  ReadableFileCheck saveFileOpens = opensForReading;
  RecordingSleeper* sleeper = nullptr;
  std::unique_ptr<SimulatorReader> reader;
};

}  // namespace kandrel::testing
