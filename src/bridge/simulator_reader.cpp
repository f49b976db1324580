/*
 * Runs the reader thread, which repeats a pass over the simulator and pauses between passes. A
 * pass attaches to the simulator, settles its build, restores or reads the driver record and, for
 * a ruled job, also checks cameras, job rules and clock. Most steps are guarded one by one, so bad
 * input in one does not hold up the next. An ended simulator process leads to the loss path from
 * wherever it is noticed.
 */
#include "bridge/simulator_reader.h"

#include "bridge/bus_position.h"
#include "common/exchange/exchange_files.h"
#include "platform/thread_name.h"

namespace kandrel {

SimulatorReader::SimulatorReader(ReaderSetup setup)
    : controls_(setup.controls),
      breakState_(setup.breakState),
      log_(setup.log),
      sleeper_(std::move(setup.sleeper)),
      link_(setup.simulator, *sleeper_, log_),
      recordKeeper_(link_, *this, *sleeper_, setup.programDir, log_,
                    std::move(setup.saveFileOpens)),
      jobRules_(link_, setup.controls, setup.breakState),
      clockCheck_(setup.store, setup.ui, std::move(setup.resetClockText), setup.programDir),
      cameraCheck_(std::move(setup.cameras), *this, setup.store, setup.programDir,
                   setup.tourEvents),
      unsupportedBuildText_(std::move(setup.unsupportedBuildText)),
      buildNotice_(setup.ui) {
  // Runs before start() can be called, so the first pass already sees the job kind and baseline
  // from the file.
  startFromJobFile(setup.programDir);
}

SimulatorReader::~SimulatorReader() { stop(); }

void SimulatorReader::startFromJobFile(const std::filesystem::path& programDir) {
  const auto jobFile = exchange::readJobFile(programDir);
  if (!jobFile) return;
  if (jobFile->jobKind.isValid()) controls_.jobKind.store(jobFile->jobKind.value);
  if (jobFile->tourBaseline.isValid()) raiseTourBaseline(jobFile->tourBaseline.value);
  if (jobFile->tourBaseline.isInvalid()) {
    markTourBaselineUnknown();
    log_.note("auftragInfos.cfg: the tour baseline on line 11 is no whole number");
  }
}

void SimulatorReader::start() {
  if (thread_.joinable()) return;
  thread_ = std::jthread([this](std::stop_token stopToken) { cycle(stopToken); });
}

void SimulatorReader::stop() {
  // A thread already joined is no longer joinable, so the destructor may call this again after an
  // explicit stop. The reader thread must not call it, as it would join itself.
  if (!thread_.joinable()) return;
  thread_.request_stop();
  sleeper_->stop();
  thread_.join();
}

void SimulatorReader::cycle(std::stop_token stopToken) {
  platform::nameCurrentThread("reader");
  while (!stopToken.stop_requested()) {
    runPass();
    // Also after an abandoned pass, so a lasting failure cannot spin the processor.
    if (!sleeper_->sleepFor(pauseAfterPass())) return;
  }
}

std::chrono::milliseconds SimulatorReader::pauseAfterPass() const {
  return ruledJob() ? kRuledJobPause : kOtherJobPause;
}

bool SimulatorReader::ruledJob() const {
  return controls_.jobKind.load() == JobControls::kRuledJobKind;
}

void SimulatorReader::runPass() {
  try {
    runSteps();
  } catch (const SimulatorGone&) {  // the simulator went during an unguarded step
    lossPath();
  } catch (const std::exception&) {  // the rest of this pass is abandoned
  }
  // Set after the loss path too, so a simulator lost in this pass already shows as not found.
  seen_.store(seenNow());
}

SimulatorReader::Seen SimulatorReader::seenNow() const {
  if (!link_.attached()) return Seen::notFound;
  switch (link_.build()) {
    case platform::SimulatorBuild::supported:
      return Seen::supportedBuild;
    case platform::SimulatorBuild::other:
      return Seen::otherBuild;
    case platform::SimulatorBuild::notYetKnown:
      break;
  }
  return Seen::buildNotYetKnown;
}

// The order matters: an owed save is tried before a new simulator is attached, the build is
// confirmed before steps that write, and the position is read before the camera check uses it.
// After a loss in a guarded step the later ones still run, but detached.
void SimulatorReader::runSteps() {
  recordKeeper_.saveOwedRecord();
  if (link_.attach()) {
    toldOfOtherBuild_ = false;
    recordKeeper_.simulatorAttached();
  }
  guarded([this] { confirmBuild(); });
  guarded([this] { recordKeeper_.restoreWhenDue(); });
  if (ruledJob()) guarded([this] { readBusPosition(link_, *this); });
  recordKeeper_.applyBaselineFile();
  guarded([this] { recordKeeper_.readRecord(); });
  if (!ruledJob()) return;
  guarded([this] {
    if (!breakState_.isBreakActive()) cameraCheck_.check();
  });
  guarded([this] { jobRules_.enforce(); });
  guarded([this] { clockCheck_.check(); });
}

void SimulatorReader::confirmBuild() {
  link_.confirmBuild();
  if (!link_.attached() || link_.build() != platform::SimulatorBuild::other || toldOfOtherBuild_)
    return;
  // Set before the notice is raised, so a notice that fails or is held back by an open one is not
  // tried again until the next attachment.
  toldOfOtherBuild_ = true;
  if (unsupportedBuildText_) buildNotice_.raise(unsupportedBuildText_());
}

template <class Step>
void SimulatorReader::guarded(Step step) {
  try {
    // SimulatorGone is itself a std::exception, so its handler has to come first or a loss would
    // pass as bad input.
    step();
  } catch (const SimulatorGone&) {
    lossPath();
  } catch (const std::exception&) {  // bad input: this step waits for the next pass
  }
}

void SimulatorReader::lossPath() {
  // The note needs the link still attached, and the keeper expects the process to be forgotten
  // already, hence this order.
  if (link_.attached()) log_.note("simulator lost: the simulator process has ended");
  link_.forget();
  recordKeeper_.simulatorLost();
}

}  // namespace kandrel
