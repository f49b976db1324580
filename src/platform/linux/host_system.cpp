#include "platform/host_system.h"

#include <sys/utsname.h>

namespace kandrel::platform {
namespace {

// The Linux build runs on Linux itself.
class LinuxHostSystem final : public HostSystem {
 public:
  std::optional<std::string> wineVersion() const override { return std::nullopt; }

  std::string systemName() const override {
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
  }
};

}  // namespace

std::unique_ptr<HostSystem> makeSystemHost() { return std::make_unique<LinuxHostSystem>(); }

}  // namespace kandrel::platform
