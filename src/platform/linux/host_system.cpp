#include "platform/host_system.h"

namespace kandrel::platform {
namespace {

// The Linux build runs on Linux itself.
class LinuxHostSystem final : public HostSystem {
 public:
  std::optional<std::string> wineVersion() const override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<HostSystem> makeSystemHost() { return std::make_unique<LinuxHostSystem>(); }

}  // namespace kandrel::platform
