#include "common/key_combination_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

namespace kandrel {
namespace {

using platform::KeyCombination;

struct ModifierName {
  std::string_view name;
  std::uint8_t modifier;
};

// The first name of each modifier is the one written.
constexpr std::array<ModifierName, 6> kModifierNames{{
    {"Ctrl", KeyCombination::control},
    {"Alt", KeyCombination::alt},
    {"Shift", KeyCombination::shift},
    {"Meta", KeyCombination::meta},
    {"Control", KeyCombination::control},
    {"Win", KeyCombination::meta},
}};

constexpr std::uint8_t kHoldingModifiers =
    KeyCombination::control | KeyCombination::alt | KeyCombination::meta;

std::string upperCase(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(),
                         [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::optional<std::uint8_t> modifierNamed(std::string_view name) {
  const std::string upper = upperCase(name);
  for (const ModifierName& entry : kModifierNames) {
    if (upper == upperCase(entry.name)) return entry.modifier;
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyCombination> parseKeyCombination(std::string_view text) {
  KeyCombination combination;
  while (true) {
    const auto plus = text.find('+');
    const std::string_view part = trimmed(text.substr(0, plus));
    if (plus == std::string_view::npos) {
      combination.key = upperCase(part);
      break;
    }
    const std::optional<std::uint8_t> modifier = modifierNamed(part);
    if (!modifier || (combination.modifiers & *modifier) != 0) return std::nullopt;
    combination.modifiers |= *modifier;
    text.remove_prefix(plus + 1);
  }
  const bool knownKey = platform::isLetterOrDigitKey(combination.key) ||
                        platform::functionKeyNumber(combination.key).has_value();
  if (!knownKey || (combination.modifiers & kHoldingModifiers) == 0) return std::nullopt;
  return combination;
}

std::string keyCombinationText(const KeyCombination& combination) {
  std::string text;
  for (const ModifierName& entry : std::span(kModifierNames).first(4)) {
    if (combination.modifiers & entry.modifier) text.append(entry.name).append("+");
  }
  return text + combination.key;
}

}  // namespace kandrel
