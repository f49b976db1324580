#pragma once

#include <string>
#include <vector>

#include "store/live_value_store.h"

namespace kandrel::testing {

// The nine values a remote display answers one by one and the cockpit pushes: stored as the
// plugin feed stores them, and what each of the two shows for them.
struct ShownValue {
  std::string remoteQuestion;
  std::string remoteAnswer;
  std::string cockpitName;
  std::string cockpitText;
};

inline void storeShownValues(LiveValueStore& store) {
  store.set(slot::speed, "47");
  store.set(slot::clockText, "08:15:00");
  store.set(slot::delay, "-1");
  store.set(slot::passengers, "12");
  store.set(slot::temperatureInside, "21.5");
  store.set(slot::temperatureOutside, "-3");
  store.set(slot::nextStop, "Markt\xE4");  // Windows-1252, as the plugin sends it
  store.set(slot::terminus, "Zentrum");
  store.set(slot::ibisDisplay, "12 3");
}

inline const std::vector<ShownValue>& shownValues() {
  static const std::string degrees =
      "\xC2\xB0"
      "C";
  static const std::vector<ShownValue> values{
      {"Geschwindigkeit", "47", "speed", "47"},
      {"Uhrzeit", "08:15:00", "clock", "08:15:00"},
      {"Verspaetung", "-1", "delay", "-1"},
      {"Passagiere", "12", "passengers", "12"},
      {"TemperaturInnen", "21.5" + degrees, "temperatureInside", "21.5"},
      {"TemperaturAussen", "-3" + degrees, "temperatureOutside", "-3"},
      {"NaechsteHaltestelle", "Markt\xC3\xA4", "nextStop", "Markt\xC3\xA4"},
      {"ZielHaltestelle", "Zentrum", "terminus", "Zentrum"},
      {"ibis", "12 3", "ibis", "12 3"},
  };
  return values;
}

}  // namespace kandrel::testing
