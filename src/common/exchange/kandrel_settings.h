#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/global_hotkey.h"

namespace kandrel {

class EventLog;

// Kandrel's own settings, beside the program and apart from "kdlsettings.cfg", whose seven lines
// the career application reads as they are. A JSON object; members it does not know are kept.
inline constexpr std::string_view kKandrelSettingsFile = "kandrel-settings.json";

struct KandrelSettings {
  platform::KeyCombination hotkey;
  // The remote display devices on the network the driver allowed, by address.
  std::vector<std::string> allowedRemoteDevices;
  // Every device on the network is served without asking the driver.
  bool allowEveryRemoteDevice = false;
  // "Never ask": a device not allowed is refused, remote device and browser alike, and the
  // driver is never asked about one.
  bool neverAskForDevices = false;
  // The address of this computer the cockpit announces, as the driver chose it, and its
  // adapter's name (empty where the system gives none). Nothing: not chosen.
  struct CockpitAddress {
    std::string address;
    std::string adapter;
  };
  std::optional<CockpitAddress> cockpitAddress;
};

// The settings of the file. A missing file, one that is no JSON object or a member that cannot be
// read gives the default for what it lacks and a line in the log saying so; the file is left as
// it is until the driver changes a setting.
KandrelSettings readKandrelSettings(const std::filesystem::path& programDir, EventLog& log);

// Writes the settings whole and atomically, keeping members of the file it does not know (a file
// that is no JSON object is replaced). Throws std::system_error when the file cannot be written.
void writeKandrelSettings(const std::filesystem::path& programDir, const KandrelSettings& settings);

// Reads the file, lets `change` change one setting and writes it back, so that each part keeps
// its own setting without knowing the others. Throws like writeKandrelSettings.
void changeKandrelSettings(const std::filesystem::path& programDir,
                           const std::function<void(KandrelSettings&)>& change);

}  // namespace kandrel
