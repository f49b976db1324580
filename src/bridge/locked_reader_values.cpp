/*
 * Holds the last values read from the simulator behind one mutex, so that the reader can store
 * while other threads read. Record indexes are checked before the lock is taken, and
 * storeRecordValue applies the keep rule under the same lock as its comparison. recordValues goes
 * through getRecordValue and takes no lock of its own.
 */
#include "bridge/locked_reader_values.h"

#include <algorithm>
#include <stdexcept>

namespace kandrel {
namespace {

std::size_t checkedIndex(int index) {
  // Checked while still signed: -1 cast to size_t would become a huge index.
  if (index < 0 || index >= kRecordValueCount) throw std::out_of_range("driver record index");
  return static_cast<std::size_t>(index);
}

}  // namespace

std::int32_t LockedReaderValues::getTile() const {
  const std::scoped_lock guard(lock_);
  return tile_;
}

double LockedReaderValues::getPositionX() const {
  const std::scoped_lock guard(lock_);
  return positionX_;
}

double LockedReaderValues::getPositionY() const {
  const std::scoped_lock guard(lock_);
  return positionY_;
}

RecordValue LockedReaderValues::getRecordValue(int index) const {
  const std::size_t at = checkedIndex(index);
  const std::scoped_lock guard(lock_);
  return record_[at];
}

std::optional<std::int32_t> LockedReaderValues::getTourBaseline() const {
  const std::scoped_lock guard(lock_);
  return tourBaseline_;
}

bool LockedReaderValues::getAccidentNoticeShown() const {
  const std::scoped_lock guard(lock_);
  return accidentNoticeShown_;
}

void LockedReaderValues::setAccidentNoticeShown(bool shown) {
  const std::scoped_lock guard(lock_);
  accidentNoticeShown_ = shown;
}

void LockedReaderValues::setTile(std::int32_t tile) {
  const std::scoped_lock guard(lock_);
  tile_ = tile;
}

void LockedReaderValues::setPositionX(float x) {
  const std::scoped_lock guard(lock_);
  positionX_ = x;
}

void LockedReaderValues::setPositionY(float y) {
  const std::scoped_lock guard(lock_);
  positionY_ = y;
}

void LockedReaderValues::storeRecordValue(int index, RecordValue value) {
  const std::size_t at = checkedIndex(index);
  const std::scoped_lock guard(lock_);
  // Comparing variants of different kinds orders them by kind, not by number, so the mismatch must
  // be caught before the next test.
  if (value.index() != record_[at].index())
    throw std::invalid_argument("driver record value of the wrong kind");
  // With 12 held, a 0 or another 12 is dropped and 13 is stored.
  if (driver_record::isRaiseOnly(index) && !(record_[at] < value)) return;
  record_[at] = value;
}

void LockedReaderValues::raiseTourBaseline(std::int32_t baseline) {
  const std::scoped_lock guard(lock_);
  // An unknown baseline counts as 0: raising it by 7 gives 7, by -5 gives a known 0.
  tourBaseline_ = std::max(tourBaseline_.value_or(0), baseline);
}

void LockedReaderValues::markTourBaselineUnknown() {
  const std::scoped_lock guard(lock_);
  tourBaseline_.reset();
}

driver_record::RecordValues LockedReaderValues::recordValues() const {
  // Locking here as well would lock the non-recursive mutex twice on one thread.
  driver_record::RecordValues values;
  for (int index = 0; index < kRecordValueCount; ++index)
    values[static_cast<std::size_t>(index)] = getRecordValue(index);
  return values;
}

}  // namespace kandrel
