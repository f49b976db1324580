#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "bridge/driver_record.h"
#include "state/reader_values.h"

namespace kandrel {

// The values the reader last read from the simulator, behind one lock that every accessor holds
// for one copy of one value. Only the reader stores; any thread reads. Nothing clears them when
// the simulator goes: the last values stay until new ones are read.
class LockedReaderValues : public ReaderValues {
 public:
  LockedReaderValues() = default;
  LockedReaderValues(const LockedReaderValues&) = delete;
  LockedReaderValues& operator=(const LockedReaderValues&) = delete;

  std::int32_t getTile() const override;
  double getPositionX() const override;
  double getPositionY() const override;
  RecordValue getRecordValue(int index) const override;
  std::optional<std::int32_t> getTourBaseline() const override;
  bool getAccidentNoticeShown() const override;
  void setAccidentNoticeShown(bool shown) override;

  void setTile(std::int32_t tile);
  void setPositionX(float x);
  void setPositionY(float y);
  // Stores under the value's keep rule: raise-only values only when larger, the others always.
  void storeRecordValue(int index, RecordValue value);
  // Stores only when larger than the baseline held (0 while unknown); the baseline is then known.
  void raiseTourBaseline(std::int32_t baseline);
  // Until the next raise, no finish is allowed: the job's baseline could not be read.
  void markTourBaselineUnknown();

  // All 15 values, each copied under its own hold of the lock (another thread may store between).
  driver_record::RecordValues recordValues() const;

 private:
  mutable std::mutex lock_;
  std::int32_t tile_ = 0;
  float positionX_ = 0.0f;
  float positionY_ = 0.0f;
  driver_record::RecordValues record_ = driver_record::zeroRecord();
  std::optional<std::int32_t> tourBaseline_ = 0;
  bool accidentNoticeShown_ = false;
};

}  // namespace kandrel
