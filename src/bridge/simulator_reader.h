#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "bridge/camera_check.h"
#include "bridge/clock_check.h"
#include "bridge/driver_notice.h"
#include "bridge/driver_record_keeper.h"
#include "bridge/job_rules.h"
#include "bridge/locked_reader_values.h"
#include "bridge/simulator_link.h"
#include "bridge/sleeper.h"
#include "bridge/speed_camera.h"
#include "common/log/event_log.h"
#include "common/user_interface.h"
#include "platform/simulator_process.h"
#include "state/break_state.h"
#include "state/job_controls.h"
#include "state/tour_events.h"
#include "store/live_value_store.h"

namespace kandrel {

// What the reader works with. Everything referenced must outlive the reader.
struct ReaderSetup {
  std::filesystem::path programDir;
  platform::SimulatorProcesses& simulator;
  const LiveValueStore& store;
  JobControls& controls;
  BreakState& breakState;
  UserInterface& ui;
  ResetClockText resetClockText;
  // The driver's message for a simulator build the memory map does not fit, in the current
  // language.
  std::function<std::string()> unsupportedBuildText = {};
  // The cameras of "blitzer.cfg"; empty without the file.
  std::vector<SpeedCamera> cameras;
  // Real waits unless a test brings its own.
  std::unique_ptr<Sleeper> sleeper = std::make_unique<SteadySleeper>();
  // Notes the simulator found and lost, the driver record saved and restored, damaged files.
  EventLog& log = noEventLog();
  // Where the camera flashes go for the tour journal.
  TourEventSink& tourEvents = noTourEvents();
  // How the driver record's keeper tells a save file it can read.
  ReadableFileCheck saveFileOpens = opensForReading;
};

// The reader: a thread that keeps the program in step with the simulator's memory. Each pass
// attaches to the simulator, confirms its build, restores a saved driver record once due, reads
// the bus position and the driver record, applies a new tour baseline and, during a ruled job,
// plays the speed cameras, enforces the job's rules and watches the simulator clock. The values
// read are offered to other threads through the locked accessors it inherits.
//
// Only a simulator that has ended counts as lost (record saved, process dropped); a step whose
// input is bad (a plugin field, a file) is skipped for the pass. No step waits for the driver.
class SimulatorReader final : public LockedReaderValues {
 public:
  static constexpr std::chrono::milliseconds kRuledJobPause{200};
  static constexpr std::chrono::milliseconds kOtherJobPause{300};

  // Reads the job kind (line 3) and the tour baseline (line 10) from the job file; a job kind that
  // is no whole number counts as absent, a baseline that is none leaves the baseline unknown.
  // Starts no thread.
  explicit SimulatorReader(ReaderSetup setup);
  ~SimulatorReader() override;

  // Starts the endless cycle on a thread of its own.
  void start();
  // Ends the cycle for good: a running wait ends at once, a running pass is finished first (its
  // messages to the driver are posted, never waited for). Also done by the destructor.
  void stop();

  // One pass of the cycle without the pause after it; the thread runs these, tests call it.
  void runPass();
  std::chrono::milliseconds pauseAfterPass() const;

  bool attached() const { return link_.attached(); }

  // The simulator as the last pass left it; any thread may ask.
  enum class Seen { notFound, buildNotYetKnown, supportedBuild, otherBuild };
  Seen seen() const { return seen_.load(); }

 private:
  void startFromJobFile(const std::filesystem::path& programDir);
  void runSteps();
  bool ruledJob() const;
  // Runs a step: when the simulator has ended meanwhile, it counts as lost; any other failure
  // skips the rest of the step for this pass.
  template <class Step>
  void guarded(Step step);
  // Drops the simulator, then saves the driver record (kept in memory while the save fails).
  void lossPath();
  void confirmBuild();
  Seen seenNow() const;
  void cycle(std::stop_token stopToken);

  JobControls& controls_;
  BreakState& breakState_;
  EventLog& log_;
  std::unique_ptr<Sleeper> sleeper_;
  SimulatorLink link_;
  DriverRecordKeeper recordKeeper_;
  JobRules jobRules_;
  ClockCheck clockCheck_;
  CameraCheck cameraCheck_;
  const std::function<std::string()> unsupportedBuildText_;
  DriverNotice buildNotice_;
  // The driver has been told that the attached simulator is a build Kandrel only watches.
  bool toldOfOtherBuild_ = false;
  std::atomic<Seen> seen_{Seen::notFound};
  std::jthread thread_;
};

}  // namespace kandrel
