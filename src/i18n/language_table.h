#pragma once

#include <array>
#include <string_view>

#include "i18n/text_key.h"

namespace kandrel {

enum class LanguageChoice { english, spanish, german, french };

// "esp", "deu" and "fra" exactly (case counts, no blanks trimmed); anything else is English.
LanguageChoice languageChoiceOf(std::string_view languageCode);

// One row of the table: the texts of one key in UTF-8. Where a language has no version of its
// own, its cell holds the English text.
struct TextEntry {
  TextKey key;
  std::string_view english;
  std::string_view spanish;
  std::string_view german;
  std::string_view french;
};

// Made by the build from src/i18n/texts.json (cmake/GenerateTexts.cmake), like TextKey.
extern const std::array<TextEntry, kTextKeyCount> kTextTable;

// The stored text of a key in a language; a "%1" in it is filled in by the caller.
std::string_view tableText(TextKey key, LanguageChoice language);

}  // namespace kandrel
