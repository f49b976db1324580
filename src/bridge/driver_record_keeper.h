#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "bridge/locked_reader_values.h"
#include "bridge/simulator_link.h"
#include "bridge/sleeper.h"
#include "common/log/event_log.h"

namespace kandrel {

// Whether a file can be opened for reading; tests play a save file that cannot (as root, no file
// can be made unreadable).
using ReadableFileCheck = std::function<bool(const std::filesystem::path&)>;
bool opensForReading(const std::filesystem::path& file);

// Keeps the reader's copy of the driver record in step with the simulator, saves it to
// "savePlugin.cfg" when the simulator goes and writes it back when a simulator returns; also
// applies a new tour baseline from "neueHaltestellen.cfg".
//
// A record waiting for a simulator (in the save file, or only in memory while the file cannot be
// written) is the truth until it is in the simulator: meanwhile the new simulator's record is
// neither taken as the driver's nor saved over the file.
class DriverRecordKeeper {
 public:
  // Time the returning simulator gets to build its record object before the restore writes it.
  static constexpr std::chrono::milliseconds kRestoreWait{30000};

  DriverRecordKeeper(SimulatorLink& link, LockedReaderValues& values, Sleeper& sleeper,
                     std::filesystem::path programDir, EventLog& log = noEventLog(),
                     ReadableFileCheck opens = opensForReading);

  // Copies the simulator's record into the held one under the keep rules, unless the simulator
  // has no record object or no completed tour yet, or a restore is pending (then nothing is
  // stored).
  void readRecord();
  // Raises the tour baseline from "neueHaltestellen.cfg" and deletes it. A first line that is no
  // whole number leaves the file for a later try and changes nothing.
  void applyBaselineFile();
  // Writes "savePlugin.cfg" from the held record once a tour has been completed; throws when the
  // file cannot be written.
  void saveRecord();

  // The simulator has gone (and is already forgotten): the held record is owed to the save file,
  // unless a record still waits to be restored (a readable save file, or one owed). Tries the
  // save; a failure leaves it owed and is noted.
  void simulatorLost();
  // Retries an owed save; it stays owed while the file cannot be written.
  void saveOwedRecord();
  // A simulator has just been attached: a pending record is restored 30 s from now.
  void simulatorAttached();

  bool restorePending() const;
  // Restores a pending record once it is due (30 s after the simulator's attachment); the
  // passes go on meanwhile.
  void restoreWhenDue();
  // Writes the pending record into the simulator now, at full width: the record owed to the
  // file, else the save file. The file goes only once the record has been written; while the
  // simulator has no record object or may not be written, everything stays for a later pass. A
  // damaged file is deleted and reported by an exception.
  void restoreRecord();

 private:
  bool heldRecordHasTours() const;
  bool saveFileReadable() const;

  SimulatorLink& link_;
  LockedReaderValues& values_;
  Sleeper& sleeper_;
  const std::filesystem::path programDir_;
  EventLog& log_;
  const ReadableFileCheck opens_;
  // A damaged baseline file stays for a later try; it is noted once, not at every pass.
  bool baselineDamageNoted_ = false;
  // The held record has still to reach the save file.
  bool saveOwed_ = false;
  // The pending record is in the simulator of this attachment (the file may not have gone).
  bool restoredIntoThisSimulator_ = false;
  std::optional<Sleeper::Clock::time_point> restoreDue_;
};

}  // namespace kandrel
