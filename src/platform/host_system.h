#pragma once

#include <memory>
#include <optional>
#include <string>

// The system under the program as a service: Windows itself, or Wine (Proton is Wine) on another
// system, whose own services apply where Windows' are missing (it has no Windows firewall).
namespace kandrel::platform {

class HostSystem {
 public:
  virtual ~HostSystem() = default;

  // Wine's version ("9.0", say) when the program runs on Wine, else nullopt.
  // Windows: Wine's ntdll.dll exports wine_get_version, Windows' own does not.
  // Linux: always nullopt.
  virtual std::optional<std::string> wineVersion() const = 0;

  // The system's name and version as a driver would tell them ("Windows 10.0.19045",
  // "Linux 6.1.0-18-amd64"); on Wine, the Windows version Wine plays.
  virtual std::string systemName() const = 0;
};

// The backend of the system Kandrel runs on (platform/win32 or platform/linux).
std::unique_ptr<HostSystem> makeSystemHost();

}  // namespace kandrel::platform
