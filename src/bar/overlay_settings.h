#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/exchange/exchange_files.h"
#include "common/log/event_log.h"

namespace kandrel {

// One of the overlay's settings, as its listeners hear of it.
enum class OverlaySetting {
  transparency,
  updateRate,
  horizontalOffset,
  top,
  smallSymbol,
  showDelay,
  showSpeed,
};

// The overlay's settings: the transparency of its windows, how often the info bar refreshes, the
// bar's place, what the bar shows and whether the show button is a small symbol. The settings
// panel edits them, the windows read them, and "kdlsettings.cfg" keeps them between runs. A
// listener hears of every value that changes; a value set to what it is already, or pulled into
// its range to what it is already, is no change.
class OverlaySettings {
 public:
  using Listener = std::function<void(OverlaySetting)>;

  // Ends a listener's hearing when it goes.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(OverlaySettings& settings, int id) : settings_(&settings), id_(id) {}
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

   private:
    OverlaySettings* settings_ = nullptr;
    int id_ = 0;
  };

  OverlaySettings(std::filesystem::path programDir, EventLog& log);
  OverlaySettings(const OverlaySettings&) = delete;
  OverlaySettings& operator=(const OverlaySettings&) = delete;

  [[nodiscard]] Subscription listen(Listener listener);

  const exchange::SettingsValues& values() const { return values_; }
  const exchange::SettingsRanges& ranges() const { return ranges_; }

  // The bar's two position ranges for the screen it is on; positions outside are pulled in.
  void setPositionRanges(exchange::IntRange horizontalOffset, exchange::IntRange top);

  // Any setting by its name, a flag as 0 (no) or 1 (yes): for controls that edit one each.
  std::int32_t value(OverlaySetting setting) const;
  void set(OverlaySetting setting, std::int32_t value);

  void setTransparency(std::int32_t alpha);
  void setUpdateRate(std::int32_t rate);
  void setHorizontalOffset(std::int32_t offset);
  void setTop(std::int32_t top);
  void setSmallSymbol(bool small);
  void setShowDelay(bool show);
  void setShowSpeed(bool show);

  // Reads "kdlsettings.cfg" in its order, up to a line that fails. When all four positions were
  // read, transparency and positions are heard of even where they did not change, so that they
  // take effect. A damaged file is deleted once what it held before the fault is applied.
  void load();
  void save() const;

 private:
  void setNumber(std::int32_t exchange::SettingsValues::*value, const exchange::IntRange& range,
                 std::int32_t wanted, OverlaySetting which);
  void setFlag(bool exchange::SettingsValues::*value, bool wanted, OverlaySetting which);
  void tell(OverlaySetting which);
  void forget(int id);

  const std::filesystem::path programDir_;
  EventLog& log_;
  exchange::SettingsValues values_;
  exchange::SettingsRanges ranges_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace kandrel
