/*
 * Supplies the pages' texts in one language and formats their figures; the language is chosen
 * once, in the constructor.
 */
#include "report/page_texts.h"

#include <algorithm>
#include <cstdio>

#include "i18n/placeholders.h"

namespace kandrel {

PageTexts::PageTexts(std::string_view languageCode) : language_(languageChoiceOf(languageCode)) {}

std::string PageTexts::operator()(TextKey key,
                                  std::initializer_list<std::string_view> values) const {
  return fillPlaceholders(tableText(key, language_), values);
}

std::string PageTexts::minutes(double value) const {
  char text[32];
  // The sign is always written, so late and early differ at a glance: 3 gives "+3.0".
  std::snprintf(text, sizeof text, "%+.1f", value);
  std::string shown = text;
  // Every language except English gets the decimal comma, as in "+3,0".
  if (language_ != LanguageChoice::english) std::replace(shown.begin(), shown.end(), '.', ',');
  return shown;
}

std::string PageTexts::share(const std::optional<double>& value) const {
  // Adding 0.5 before the cut to int rounds to the nearest percent: 0.875 gives "88 %".
  return value ? std::to_string(static_cast<int>(*value * 100.0 + 0.5)) + " %" : "–";
}

std::string drivingTimeText(std::int32_t seconds) {
  char text[16];
  // Whole minutes, with the seconds dropped: 3725 gives "1:02 h".
  std::snprintf(text, sizeof text, "%d:%02d h", seconds / 3600, seconds / 60 % 60);
  return text;
}

}  // namespace kandrel
