/*
 * Provides a ReaderValues whose tile, position and record values a test can change while the
 * server reads them. Setters and getters of these go through one locking helper; the tour baseline
 * and the accident notice are fixed and need no lock.
 */
#pragma once

#include <array>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

#include "support/fake_user_interface.h"
#include "state/reader_values.h"

namespace kandrel::testing {

// Reader values a test sets; all zero, like a reader that has read nothing yet. Locked, as the
// network thread reads what the test thread sets.
class FakeReaderValues final : public ReaderValues {
 public:
  std::int32_t getTile() const override {
    return locked([this] { return tile_; });
  }
  double getPositionX() const override {
    return locked([this] { return positionX_; });
  }
  double getPositionY() const override {
    return locked([this] { return positionY_; });
  }
  RecordValue getRecordValue(int index) const override {
    // The cast turns a negative index into a huge one, so at() throws for it just as for one past
    // the end.
    return locked([&] { return record_.at(static_cast<std::size_t>(index)); });
  }
  std::optional<std::int32_t> getTourBaseline() const override { return 0; }
  bool getAccidentNoticeShown() const override { return false; }
  void setAccidentNoticeShown(bool) override {}

  void setPosition(std::int32_t tile, double x, double y) {
    locked([&] {
      tile_ = tile;
      positionX_ = x;
      positionY_ = y;
    });
  }
  void setRecordValue(int index, RecordValue value) {
    locked([&] { record_.at(static_cast<std::size_t>(index)) = value; });
  }

 private:
  // The result is copied out while the lock is held. The mutex is not recursive, so an action must
  // not call another locking method.
  template <class Action>
  std::invoke_result_t<Action> locked(Action action) const {
    std::scoped_lock guard(lock_);
    return action();
  }

  mutable std::mutex lock_;
  std::int32_t tile_ = 0;
  double positionX_ = 0.0;
  double positionY_ = 0.0;
  std::array<RecordValue, kRecordValueCount> record_{};
};

}  // namespace kandrel::testing
