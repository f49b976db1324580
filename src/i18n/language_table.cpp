/*
 * Maps a language code to a column of the text table and reads one cell of it.
 */
#include "i18n/language_table.h"

namespace kandrel {

LanguageChoice languageChoiceOf(std::string_view languageCode) {
  if (languageCode == "esp") return LanguageChoice::spanish;
  if (languageCode == "deu") return LanguageChoice::german;
  if (languageCode == "fra") return LanguageChoice::french;
  return LanguageChoice::english;
}

std::string_view tableText(TextKey key, LanguageChoice language) {
  // The key is the row index, unchecked, so the rows must stand in TextKey order.
  const TextEntry& entry = kTextTable[static_cast<std::size_t>(key)];
  switch (language) {
    case LanguageChoice::spanish:
      return entry.spanish;
    case LanguageChoice::german:
      return entry.german;
    case LanguageChoice::french:
      return entry.french;
    case LanguageChoice::english:
      // Leaves the switch for the English return below.
      break;
  }
  return entry.english;
}

}  // namespace kandrel
