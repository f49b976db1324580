#pragma once

#include <chrono>
#include <filesystem>

#include "bridge/locked_reader_values.h"
#include "bridge/simulator_link.h"
#include "bridge/sleeper.h"

namespace kandrel {

// Keeps the reader's copy of the driver record in step with the simulator, saves it to
// "savePlugin.cfg" when the simulator goes and writes it back when the simulator returns; also
// applies a new tour baseline from "neueHaltestellen.cfg".
class DriverRecordKeeper {
 public:
  // Time the returning simulator gets to build its record object before the restore writes it.
  static constexpr std::chrono::milliseconds kRestoreWait{30000};

  DriverRecordKeeper(SimulatorLink& link, LockedReaderValues& values, Sleeper& sleeper,
                     std::filesystem::path programDir);

  // Copies the simulator's record into the held one under the keep rules, unless the simulator
  // has no record object or no completed tour yet (then nothing is stored).
  void readRecord();
  // Raises the tour baseline from "neueHaltestellen.cfg" and deletes it. A first line that is no
  // whole number leaves the file for a later try and changes nothing.
  void applyBaselineFile();
  // Writes "savePlugin.cfg" from the held record once a tour has been completed.
  void saveRecord();

  bool restorePending() const;
  // Waits for the simulator's record object, then writes the saved record into it at full width.
  // The file goes only once the record has been written; while the simulator has no record
  // object, it stays for a later pass. A damaged file is deleted and reported by an exception.
  void restoreRecord();

 private:
  SimulatorLink& link_;
  LockedReaderValues& values_;
  Sleeper& sleeper_;
  const std::filesystem::path programDir_;
};

}  // namespace kandrel
