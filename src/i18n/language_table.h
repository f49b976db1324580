#pragma once

#include <array>
#include <string_view>

#include "i18n/text_key.h"

namespace kandrel {

enum class LanguageChoice { english, spanish, german, french };

// "esp", "deu" and "fra" exactly (case counts, no blanks trimmed); anything else is English.
LanguageChoice languageChoiceOf(std::string_view languageCode);

// One row of the table: the texts of one key in UTF-8. An empty text means the entry has no
// version in that language and shows the English one.
struct TextEntry {
  TextKey key;
  std::string_view english;
  std::string_view spanish;
  std::string_view german;
  std::string_view french;
};

extern const std::array<TextEntry, kTextKeyCount> kTextTable;

// The stored text of a key in a language, falling back to English. Composed entries
// (smallSymbol) are put together by Language, not here.
std::string_view tableText(TextKey key, LanguageChoice language);

}  // namespace kandrel
