#include "bridge/driver_record_keeper.h"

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

DriverRecordKeeper::DriverRecordKeeper(SimulatorLink& link, LockedReaderValues& values, Sleeper& sleeper,
                                       std::filesystem::path programDir)
    : link_(link), values_(values), sleeper_(sleeper), programDir_(std::move(programDir)) {}

void DriverRecordKeeper::readRecord() {
  const auto record = link_.objectAt(memory_map::kRecordPointer);
  if (!record) return;
  driver_record::FieldBytes fields{};
  if (!link_.read(*record + memory_map::kRecordFieldsStart, fields)) return;
  const auto read = driver_record::decodeFields(fields);
  if (std::get<std::int32_t>(read[driver_record::kCompletedTours]) == 0) return;
  for (int index = 0; index < kRecordValueCount; ++index)
    values_.storeRecordValue(index, read[static_cast<std::size_t>(index)]);
}

void DriverRecordKeeper::applyBaselineFile() {
  const auto baseline = exchange::readNewBaselineFile(programDir_);
  if (!baseline || baseline->isInvalid()) return;
  if (baseline->isValid()) values_.raiseTourBaseline(baseline->value);
  removeIgnoringFailure(exchange::exchangePath(programDir_, exchange::kNewBaselineFile));
}

void DriverRecordKeeper::saveRecord() {
  const auto held = values_.recordValues();
  if (std::get<std::int32_t>(held[driver_record::kCompletedTours]) <= 0) return;
  exchange::writeDriverRecordSave(programDir_, driver_record::toSaveValues(held));
}

bool DriverRecordKeeper::restorePending() const {
  return std::filesystem::exists(exchange::exchangePath(programDir_, exchange::kDriverRecordSaveFile));
}

void DriverRecordKeeper::restoreRecord() {
  const auto saveFile = exchange::exchangePath(programDir_, exchange::kDriverRecordSaveFile);
  const auto saved = exchange::readDriverRecordSave(programDir_);
  if (!saved) return;
  if (!saved->complete()) {
    removeIgnoringFailure(saveFile);
    throw std::runtime_error("damaged driver record save");
  }
  if (!sleeper_.sleepFor(kRestoreWait)) return;
  const auto record = link_.objectAt(memory_map::kRecordPointer);
  if (!record) return;
  exchange::DriverRecordValues values{};
  std::copy(saved->values.begin(), saved->values.end(), values.begin());
  const auto fields = driver_record::encodeFields(driver_record::fromSaveValues(values));
  if (!link_.write(*record + memory_map::kRecordFieldsStart, fields)) return;
  removeIgnoringFailure(saveFile);
}

}  // namespace kandrel
