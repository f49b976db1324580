#include "platform/host_system.h"

#include "platform/win32/windows_api.h"

#include <string>

namespace kandrel::platform {
namespace {

class Win32HostSystem final : public HostSystem {
 public:
  std::optional<std::string> wineVersion() const override {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr) return std::nullopt;
    using VersionFunction = const char*(__cdecl*)();
    // GetProcAddress hands out every export as one function type; this one takes no arguments.
    const auto version = reinterpret_cast<VersionFunction>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version")));
    if (version == nullptr) return std::nullopt;
    const char* text = version();
    return std::string(text == nullptr ? "" : text);
  }

  std::string systemName() const override {
    // GetVersionEx answers what the program's manifest claims to support; ntdll's RtlGetVersion
    // answers the system's own version.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    using VersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto getVersion =
        ntdll == nullptr ? nullptr
                         : reinterpret_cast<VersionFunction>(
                               reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (getVersion == nullptr || getVersion(&version) != 0) return "Windows";
    return "Windows " + std::to_string(version.dwMajorVersion) + "." +
           std::to_string(version.dwMinorVersion) + "." + std::to_string(version.dwBuildNumber);
  }
};

}  // namespace

std::unique_ptr<HostSystem> makeSystemHost() { return std::make_unique<Win32HostSystem>(); }

}  // namespace kandrel::platform
