#include "bridge/simulator_reader.h"

#include "bridge/bus_position.h"
#include "common/exchange/exchange_files.h"

namespace kandrel {

SimulatorReader::SimulatorReader(ReaderSetup setup)
    : controls_(setup.controls),
      breakState_(setup.breakState),
      sleeper_(std::move(setup.sleeper)),
      link_(setup.simulator, *sleeper_),
      recordKeeper_(link_, *this, *sleeper_, setup.programDir),
      jobRules_(link_, setup.controls, setup.breakState),
      clockCheck_(setup.store, setup.ui, std::move(setup.resetClockText), setup.programDir),
      cameraCheck_(std::move(setup.cameras), *this, setup.store, setup.programDir) {
  startFromJobFile(setup.programDir);
}

SimulatorReader::~SimulatorReader() { stop(); }

void SimulatorReader::startFromJobFile(const std::filesystem::path& programDir) {
  const auto jobFile = exchange::readJobFile(programDir);
  if (!jobFile) return;
  if (jobFile->jobKind.isValid()) controls_.jobKind.store(jobFile->jobKind.value);
  if (jobFile->tourBaseline.isValid()) raiseTourBaseline(jobFile->tourBaseline.value);
}

void SimulatorReader::start() {
  if (thread_.joinable()) return;
  thread_ = std::jthread([this](std::stop_token stopToken) { cycle(stopToken); });
}

void SimulatorReader::stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  sleeper_->stop();
  thread_.join();
}

void SimulatorReader::cycle(std::stop_token stopToken) {
  while (!stopToken.stop_requested()) {
    runPass();
    // Also after an abandoned pass, so a lasting failure cannot spin the processor.
    if (!sleeper_->sleepFor(pauseAfterPass())) return;
  }
}

std::chrono::milliseconds SimulatorReader::pauseAfterPass() const {
  return ruledJob() ? kRuledJobPause : kOtherJobPause;
}

bool SimulatorReader::ruledJob() const { return controls_.jobKind.load() == JobControls::kRuledJobKind; }

void SimulatorReader::runPass() {
  try {
    runSteps();
  } catch (const SimulatorGone&) {
    // The simulator went during an unguarded step (the restore): lost all the same.
    try {
      lossPath();
    } catch (const std::exception&) {  // the save failed: the next pass saves again
    }
  } catch (const std::exception&) {  // the rest of this pass is abandoned
  }
}

void SimulatorReader::runSteps() {
  link_.attach();
  if (link_.attached() && recordKeeper_.restorePending()) recordKeeper_.restoreRecord();
  if (ruledJob()) guarded([this] { readBusPosition(link_, *this); });
  recordKeeper_.applyBaselineFile();
  guarded([this] { recordKeeper_.readRecord(); });
  if (!ruledJob()) return;
  guarded([this] {
    if (!breakState_.isBreakActive()) cameraCheck_.check();
  });
  guarded([this] {
    jobRules_.enforce();
    clockCheck_.check();
  });
}

template <class Step>
void SimulatorReader::guarded(Step step) {
  try {
    step();
  } catch (const std::exception&) {
    lossPath();
  }
}

void SimulatorReader::lossPath() {
  recordKeeper_.saveRecord();
  link_.forget();
}

}  // namespace kandrel
