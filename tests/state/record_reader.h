#pragma once

#include <cstdint>
#include <optional>

#include "state/reader_values.h"

namespace kandrel::testing {

// The reader's values as a test sets them: completed tours (record value 0) and the baseline
// (nullopt: unknown).
struct RecordReader final : ReaderValues {
  std::int32_t completedTours = 0;
  std::optional<std::int32_t> baseline = 0;
  bool noticeShown = false;

  std::int32_t getTile() const override { return 0; }
  double getPositionX() const override { return 0; }
  double getPositionY() const override { return 0; }
  RecordValue getRecordValue(int index) const override { return index == 0 ? completedTours : 0; }
  std::optional<std::int32_t> getTourBaseline() const override { return baseline; }
  bool getAccidentNoticeShown() const override { return noticeShown; }
  void setAccidentNoticeShown(bool shown) override { noticeShown = shown; }
};

}  // namespace kandrel::testing
