#pragma once

#include <optional>
#include <string>

#include "platform/host_system.h"

namespace kandrel::platform {

// Windows itself, or the Wine version a test names.
class FakeHostSystem final : public HostSystem {
 public:
  explicit FakeHostSystem(std::optional<std::string> wineVersion = std::nullopt)
      : wineVersion_(std::move(wineVersion)) {}

  std::optional<std::string> wineVersion() const override { return wineVersion_; }
  std::string systemName() const override { return "Test system 1.0"; }

 private:
  std::optional<std::string> wineVersion_;
};

}  // namespace kandrel::platform
