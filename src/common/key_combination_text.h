#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/global_hotkey.h"

namespace kandrel {

// The hotkey that fades the overlay out and in until the driver chooses another.
inline const platform::KeyCombination kDefaultHotkey{
    platform::KeyCombination::control | platform::KeyCombination::alt, "K"};

// A key combination as the driver writes it and the settings file keeps it: modifiers and one
// key joined by "+", as "Ctrl+Alt+K" (the way Qt writes a key sequence). Modifiers are Ctrl
// (or Control), Alt, Shift and Meta (or Win), each at most once, in any order and case; the key is
// a letter, a digit or F1 to F24. A global hotkey takes every press of its keys from every
// program, so it needs Ctrl, Alt or Meta: a letter alone, or with Shift only, would take that
// letter from whatever the driver types. Anything else is nullopt.
std::optional<platform::KeyCombination> parseKeyCombination(std::string_view text);

// The combination in the form above, modifiers in the order Ctrl, Alt, Shift, Meta.
std::string keyCombinationText(const platform::KeyCombination& combination);

}  // namespace kandrel
