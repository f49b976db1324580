/*
 * Carries the driver record across simulator restarts and takes over new tour baselines.
 * readRecord copies the simulator's record into the shared values; simulatorLost marks the held
 * record as owed and tries to save it; simulatorAttached starts the wait after which
 * restoreWhenDue writes it back. saveOwed_, restoredIntoThisSimulator_ and the save file together
 * decide restorePending(), which holds back both reading and the save at a loss until the record
 * is restored.
 */
#include "bridge/driver_record_keeper.h"

#include <fstream>
#include <stdexcept>

#include "common/exchange/exchange_files.h"

namespace kandrel {

namespace {

void removeIgnoringFailure(const std::filesystem::path& file) {
  // A file that cannot be deleted is found again in the next pass, which tries again.
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

}  // namespace

bool opensForReading(const std::filesystem::path& file) {
  return std::ifstream(file, std::ios::binary).is_open();
}

DriverRecordKeeper::DriverRecordKeeper(SimulatorLink& link, LockedReaderValues& values,
                                       Sleeper& sleeper, std::filesystem::path programDir,
                                       EventLog& log, ReadableFileCheck opens)
    : link_(link),
      values_(values),
      sleeper_(sleeper),
      programDir_(std::move(programDir)),
      log_(log),
      opens_(std::move(opens)) {}

void DriverRecordKeeper::readRecord() {
  if (restorePending()) return;
  const auto record = link_.objectAt(memory_map::kRecordPointer);
  if (!record) return;
  driver_record::FieldBytes fields{};
  if (!link_.read(*record + memory_map::kRecordFieldsStart, fields)) return;
  const auto read = driver_record::decodeFields(fields);
  // Returning before the loop also protects values 10 to 14, which have no raise-only rule and
  // would take over a fresh simulator's figures.
  if (std::get<std::int32_t>(read[driver_record::kCompletedTours]) == 0) return;
  for (int index = 0; index < kRecordValueCount; ++index)
    values_.storeRecordValue(index, read[static_cast<std::size_t>(index)]);
}

void DriverRecordKeeper::applyBaselineFile() {
  const auto baseline = exchange::readNewBaselineFile(programDir_);
  if (baseline && baseline->isInvalid() && !baselineDamageNoted_) {
    log_.note("neueHaltestellen.cfg: line 1 is no whole number; the file is kept for a later try");
  }
  // Cleared once the file is gone or readable, so later damage is noted again.
  baselineDamageNoted_ = baseline && baseline->isInvalid();
  if (!baseline || baseline->isInvalid()) return;
  if (baseline->isValid()) values_.raiseTourBaseline(baseline->value);
  // Deleted only after the raise, and also when the file is neither valid nor invalid, which
  // changes no baseline.
  removeIgnoringFailure(exchange::exchangePath(programDir_, exchange::kNewBaselineFile));
}

bool DriverRecordKeeper::heldRecordHasTours() const {
  return std::get<std::int32_t>(values_.getRecordValue(driver_record::kCompletedTours)) > 0;
}

void DriverRecordKeeper::saveRecord() {
  if (!heldRecordHasTours()) return;
  const auto held = values_.recordValues();
  exchange::writeDriverRecordSave(programDir_, driver_record::toSaveValues(held));
  log_.note("driver record saved to savePlugin.cfg (" +
            std::to_string(std::get<std::int32_t>(held[driver_record::kCompletedTours])) +
            " completed tours)");
}

void DriverRecordKeeper::simulatorLost() {
  // The wait belonged to the lost simulator; the next attachment starts its own.
  restoreDue_.reset();
  // A record still waiting for its restore was not replaced by the lost simulator's.
  if (restorePending() || !heldRecordHasTours()) return;
  // Set before the attempt, so a save that throws leaves the record owed.
  saveOwed_ = true;
  saveOwedRecord();
  if (saveOwed_)
    log_.note("driver record not saved to savePlugin.cfg: kept for the next simulator");
}

void DriverRecordKeeper::saveOwedRecord() {
  if (!saveOwed_) return;
  try {
    saveRecord();
    saveOwed_ = false;
  } catch (const std::exception&) {  // disk full, folder read-only: the record stays in memory
  }
}

void DriverRecordKeeper::simulatorAttached() {
  // Left true from the last simulator, this would keep restorePending() false and the new one
  // would not get its record.
  restoredIntoThisSimulator_ = false;
  restoreDue_ = sleeper_.now() + kRestoreWait;
}

bool DriverRecordKeeper::restorePending() const {
  // Comes first because the save file may outlive a failed delete; it would otherwise count as
  // pending again and block readRecord for this whole attachment.
  if (restoredIntoThisSimulator_) return false;
  return saveOwed_ || saveFileReadable();
}

bool DriverRecordKeeper::saveFileReadable() const {
  // A folder or a file that cannot be opened under the name holds no record: the record is saved
  // over it or owed as for any save that fails.
  const auto saveFile = exchange::exchangePath(programDir_, exchange::kDriverRecordSaveFile);
  std::error_code error;
  return std::filesystem::is_regular_file(saveFile, error) && opens_(saveFile);
}

void DriverRecordKeeper::restoreWhenDue() {
  if (!link_.attached() || !restoreDue_ || sleeper_.now() < *restoreDue_ || !restorePending())
    return;
  restoreRecord();
}

void DriverRecordKeeper::restoreRecord() {
  const auto saveFile = exchange::exchangePath(programDir_, exchange::kDriverRecordSaveFile);
  driver_record::RecordValues pending;
  // An owed record is newer than whatever the file holds, since its save failed, so memory wins.
  if (saveOwed_) {
    pending = values_.recordValues();
  } else {
    const auto saved = exchange::readDriverRecordSave(programDir_);
    if (!saved) return;
    if (!saved->complete()) {
      removeIgnoringFailure(saveFile);
      const std::string damage = "savePlugin.cfg is damaged at line " +
                                 std::to_string(saved->values.size() + 1) +
                                 ": deleted, the driver record is not restored";
      log_.note(damage);
      throw std::runtime_error(damage);
    }
    exchange::DriverRecordValues values{};
    std::copy(saved->values.begin(), saved->values.end(), values.begin());
    pending = driver_record::fromSaveValues(values);
  }
  const auto record = link_.objectAt(memory_map::kRecordPointer);
  if (!record) return;
  const auto fields = driver_record::encodeFields(pending);
  // Until this write succeeds no state changes, so the returns above and here leave the record
  // pending and the next due pass tries again.
  if (!link_.write(*record + memory_map::kRecordFieldsStart, fields)) return;
  log_.note(saveOwed_ ? "driver record restored from memory (the save file could not be written)"
                      : "driver record restored from savePlugin.cfg");
  // Set before the file is deleted, so the restore counts as done even if the delete fails.
  restoredIntoThisSimulator_ = true;
  saveOwed_ = false;
  removeIgnoringFailure(saveFile);
}

}  // namespace kandrel
