/*
 * Takes the user's locale name from the environment and cuts such names into language, territory
 * and modifier, dropping the encoding.
 */
#include "platform/linux/locale_name.h"

#include <cstdlib>

namespace kandrel::platform {
namespace {

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string userLocaleName(const char* category) {
  // The first variable with a value wins, LC_ALL before the category and LANG; one set to empty
  // text counts as unset.
  for (const char* variable : {"LC_ALL", category, "LANG"}) {
    std::string value = environmentValue(variable);
    if (!value.empty()) return value;
  }
  return {};
}

LocaleName splitLocaleName(const std::string& name) {
  LocaleName parts;
  // "sr_RS.UTF-8@latin" loses "latin", then ".UTF-8", and splits into "sr" and "RS". Parts that
  // are absent stay empty.
  const std::size_t at = name.find('@');
  if (at != std::string::npos) parts.modifier = name.substr(at + 1);
  const std::string withoutModifier = name.substr(0, at);
  const std::string base = withoutModifier.substr(0, withoutModifier.find('.'));
  const std::size_t underscore = base.find('_');
  parts.language = base.substr(0, underscore);
  if (underscore != std::string::npos) parts.territory = base.substr(underscore + 1);
  return parts;
}

}  // namespace kandrel::platform
