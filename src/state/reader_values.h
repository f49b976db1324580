#pragma once

#include <cstdint>
#include <optional>
#include <variant>

namespace kandrel {

// One of the 15 driver-record values: whole numbers, except values 9 and 14, which are floats.
using RecordValue = std::variant<std::int32_t, float>;
inline constexpr int kRecordValueCount = 15;

// What the reader offers other threads: the values it last read from the simulator, each copied
// under the reader's lock. The reader implements it; the local tool feed and the windows read it.
class ReaderValues {
 public:
  virtual ~ReaderValues() = default;

  virtual std::int32_t getTile() const = 0;
  virtual double getPositionX() const = 0;
  virtual double getPositionY() const = 0;
  // index 0 to 14; value 0 is the count of completed tours.
  virtual RecordValue getRecordValue(int index) const = 0;
  // The completed tours a job must exceed before it may be finished; nullopt while unknown (the
  // job file's baseline line is no whole number and no valid baseline has come since).
  virtual std::optional<std::int32_t> getTourBaseline() const = 0;

  // A flag of the accident handling that lives with the reader's values; the reader never uses it.
  virtual bool getAccidentNoticeShown() const = 0;
  virtual void setAccidentNoticeShown(bool shown) = 0;
};

}  // namespace kandrel
