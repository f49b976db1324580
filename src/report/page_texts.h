#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/language_table.h"

namespace kandrel {

// The texts and numbers of a report or the logbook, in the language of a job: numbers with a
// decimal comma except in English.
class PageTexts {
 public:
  explicit PageTexts(std::string_view languageCode);

  std::string operator()(TextKey key) const { return std::string(tableText(key, language_)); }
  std::string operator()(TextKey key, std::initializer_list<std::string_view> values) const;
  // "+1,5": minutes with a sign and one decimal.
  std::string minutes(double value) const;
  // "83 %", or "–" when unknown.
  std::string share(const std::optional<double>& value) const;

 private:
  LanguageChoice language_;
};

// "1:05 h"
std::string drivingTimeText(std::int32_t seconds);

}  // namespace kandrel
