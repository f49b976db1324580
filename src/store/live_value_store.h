#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "store/slots.h"

namespace kandrel {

// Where live values cross threads: the plugin feed writes, the windows, the reader and the other
// feeds read. Every slot has its own lock, held only while one value is copied; no operation holds
// two. Setters pass a throttle that, with the divisor at 0, stores every value (terminus excepted).
// How long the plugin may stay silent before the live values count as stale.
inline constexpr std::chrono::seconds kPluginSilenceLimit{3};

class LiveValueStore {
 public:
  LiveValueStore() = default;
  LiveValueStore(const LiveValueStore&) = delete;
  LiveValueStore& operator=(const LiveValueStore&) = delete;

  template <int Index, SlotAccess Access>
  std::string get(Slot<std::string, Index, Access>) const {
    return readText(Index);
  }
  template <int Index, SlotAccess Access>
  bool get(Slot<bool, Index, Access>) const {
    return readFlag(Index);
  }
  template <int Index, SlotAccess Access>
  double get(Slot<double, Index, Access>) const {
    return readReal(Index);
  }
  bool get(FlagId flag) const { return readFlag(flag.index()); }

  template <int Index>
  void set(TextSlot<Index>, std::string_view value) {
    if constexpr (Index == slot::terminus.index) {
      setTerminus(value);
    } else if constexpr (Index == slot::nextStop.index) {
      setNextStop(value);
    } else {
      throttledSetText(Index, value);
    }
  }
  template <int Index>
  void set(FlagSlot<Index>, bool value) {
    throttledSetFlag(Index, value);
  }
  template <int Index>
  void set(RealSlot<Index>, double value) {
    throttledSetReal(Index, value);
  }
  void set(FlagId flag, bool value);

  // When the plugin's last line arrived, whatever it held; nothing before the first line. Views
  // judge their values stale after kPluginSilenceLimit without a line.
  void notePluginLine(std::chrono::steady_clock::time_point arrival);
  std::optional<std::chrono::steady_clock::time_point> lastPluginLine() const;

 private:
  struct Cell {
    mutable std::mutex lock;
    std::int32_t throttleCounter = 0;
    std::string text;
    bool flag = false;
    double real = 0.0;
  };

  std::string readText(int index) const;
  bool readFlag(int index) const;
  double readReal(int index) const;
  void throttledSetText(int index, std::string_view value);
  void throttledSetFlag(int index, bool value);
  void throttledSetReal(int index, double value);
  void setNextStop(std::string_view ansiText);
  void setTerminus(std::string_view ansiText);
  // Counts the call against the throttle; true when this call may store. Call with the lock held.
  bool passesThrottle(Cell& cell, std::int32_t resetValue) const;

  // Indices 1 to 100 as in the slot table; index 0 and the unbound indices are never used.
  std::array<Cell, kSlotIndexCount + 1> cells_{};
  // Steady clock ticks of the last plugin line; kNoLineYet before the first.
  static constexpr std::chrono::steady_clock::rep kNoLineYet =
      std::numeric_limits<std::chrono::steady_clock::rep>::min();
  std::atomic<std::chrono::steady_clock::rep> lastPluginLineTicks_{kNoLineYet};
  // Never changed while the program runs; 0 lets every throttled write through.
  const std::int32_t throttleDivisor_ = 0;
};

}  // namespace kandrel
