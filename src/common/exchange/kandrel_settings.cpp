/*
 * Keeps the program's settings as one JSON object in the program folder. Reading checks the
 * members one by one, so a bad member costs its own value and a note in the log, not the settings
 * beside it. Writing loads the object again, sets the members it knows and saves the whole, which
 * carries over members that are unknown here. A change runs both halves around the caller's
 * function.
 */
#include "common/exchange/kandrel_settings.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/atomic_file.h"
#include "common/file_bytes.h"
#include "common/key_combination_text.h"
#include "common/log/event_log.h"

namespace kandrel {
namespace {

constexpr std::string_view kHotkeyMember = "hotkey";
constexpr std::string_view kAllowedDevicesMember = "allowedRemoteDevices";
constexpr std::string_view kAllowEveryDeviceMember = "allowEveryRemoteDevice";
constexpr std::string_view kCockpitAddressMember = "cockpitAddress";
constexpr std::string_view kNeverAskMember = "neverAskForDevices";

std::filesystem::path settingsPath(const std::filesystem::path& programDir) {
  return programDir / kKandrelSettingsFile;
}

// The file's object, or an empty one when there is no file or it holds no JSON object.
nlohmann::json readObject(const std::filesystem::path& programDir, EventLog& log) {
  const std::optional<std::string> bytes = readFileBytes(settingsPath(programDir));
  const std::string name(kKandrelSettingsFile);
  if (!bytes) {
    log.note(name + " not found: the default settings are used");
    return nlohmann::json::object();
  }
  // With these arguments the parser gives a discarded value for broken text instead of throwing.
  // That value is no object, so the check below catches it together with sound JSON of another
  // kind, such as a list.
  nlohmann::json content = nlohmann::json::parse(*bytes, nullptr, false);
  if (!content.is_object()) {
    log.note(name + " is damaged (no JSON object): the default settings are used");
    return nlohmann::json::object();
  }
  return content;
}

// A missing member gives nullopt silently, an unusable one gives it with a note; the caller puts
// in the default for both.
std::optional<platform::KeyCombination> hotkeyOf(const nlohmann::json& object, EventLog& log) {
  const auto member = object.find(kHotkeyMember);
  if (member == object.end()) return std::nullopt;
  std::optional<platform::KeyCombination> hotkey;
  // get<std::string>() throws for any other type, so a hotkey given as the number 7 skips the
  // parsing and ends in the note.
  if (member->is_string()) hotkey = parseKeyCombination(member->get<std::string>());
  if (!hotkey) {
    log.note(std::string(kKandrelSettingsFile) + ": the hotkey " + member->dump() +
             " is no key combination Kandrel can use: the default " +
             keyCombinationText(kDefaultHotkey) + " is used");
  }
  return hotkey;
}

// The addresses of the list; what is no text is left out, with a note.
std::vector<std::string> allowedDevicesOf(const nlohmann::json& object, EventLog& log) {
  const auto member = object.find(kAllowedDevicesMember);
  if (member == object.end()) return {};
  std::vector<std::string> addresses;
  if (member->is_array()) {
    for (const nlohmann::json& address : *member) {
      if (address.is_string()) addresses.push_back(address.get<std::string>());
    }
  }
  // Of ["a", 5, "b"] two addresses are kept, and 2 against 3 brings the note. A lone string
  // instead of a list allows no address, while an empty list is accepted without a note.
  if (!member->is_array() || addresses.size() != member->size()) {
    log.note(std::string(kKandrelSettingsFile) +
             ": the allowed remote devices are no list of addresses: only the addresses in it are "
             "allowed");
  }
  return addresses;
}

// A switch that is off unless the file says true; `whenOff` tells the log what off means.
bool switchOf(const nlohmann::json& object, std::string_view name, std::string_view whenOff,
              EventLog& log) {
  const auto member = object.find(name);
  if (member == object.end()) return false;
  // Only a JSON boolean counts: 1 or a quoted "true" is noted and leaves the switch off.
  if (member->is_boolean()) return member->get<bool>();
  log.note(std::string(kKandrelSettingsFile) + ": " + std::string(name) +
           " is neither true nor false: " + std::string(whenOff));
  return false;
}

// {"address": "192.168.1.20", "adapter": "Ethernet"}; the adapter may be missing.
std::optional<KandrelSettings::CockpitAddress> cockpitAddressOf(const nlohmann::json& object,
                                                                EventLog& log) {
  const auto member = object.find(kCockpitAddressMember);
  if (member == object.end()) return std::nullopt;
  // The order matters: [] on a const object requires the key to exist, so contains() has to come
  // first.
  if (member->is_object() && member->contains("address") && (*member)["address"].is_string()) {
    const auto adapter = member->find("adapter");
    // An adapter that is present but no text, such as 3, discards the whole address; a missing one
    // becomes an empty string.
    if (adapter == member->end() || adapter->is_string()) {
      return KandrelSettings::CockpitAddress{
          (*member)["address"].get<std::string>(),
          adapter == member->end() ? std::string() : adapter->get<std::string>()};
    }
  }
  log.note(std::string(kKandrelSettingsFile) + ": " + std::string(kCockpitAddressMember) +
           " is no address: the cockpit announces the address it finds itself");
  return std::nullopt;
}

}  // namespace

KandrelSettings readKandrelSettings(const std::filesystem::path& programDir, EventLog& log) {
  const nlohmann::json object = readObject(programDir, log);
  // The values fill the settings by position. The two switches are both bool, so swapping them
  // would compile and exchange their meanings. Braces evaluate from left to right, which also
  // fixes the order of the notes.
  return {
      hotkeyOf(object, log).value_or(kDefaultHotkey), allowedDevicesOf(object, log),
      switchOf(object, kAllowEveryDeviceMember, "only the allowed remote devices are served", log),
      switchOf(object, kNeverAskMember, "the driver is asked about new devices", log),
      cockpitAddressOf(object, log)};
}

void writeKandrelSettings(const std::filesystem::path& programDir,
                          const KandrelSettings& settings) {
  nlohmann::json object = readObject(programDir, noEventLog());
  object[kHotkeyMember] = keyCombinationText(settings.hotkey);
  object[kAllowedDevicesMember] = settings.allowedRemoteDevices;
  object[kAllowEveryDeviceMember] = settings.allowEveryRemoteDevice;
  object[kNeverAskMember] = settings.neverAskForDevices;
  if (settings.cockpitAddress) {
    // A braced list of pairs that each begin with a string becomes a JSON object here, not a list.
    object[kCockpitAddressMember] = {{"address", settings.cockpitAddress->address},
                                     {"adapter", settings.cockpitAddress->adapter}};
  }
  std::vector<std::string> lines;
  // The indented text is split at its line feeds because the writer ends each line with CR LF
  // itself.
  std::istringstream text(object.dump(2));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  writeLinesAtomically(settingsPath(programDir), lines);
}

void changeKandrelSettings(const std::filesystem::path& programDir,
                           const std::function<void(KandrelSettings&)>& change) {
  // The change starts from what the file holds now, so settings it does not touch keep their
  // values. If it throws, nothing is written.
  KandrelSettings settings = readKandrelSettings(programDir, noEventLog());
  change(settings);
  writeKandrelSettings(programDir, settings);
}

}  // namespace kandrel
