/*
 * Splits the locale name, then decides in order: Chinese by territory, a script modifier that
 * overrides the language's usual page, and last the table by language. Comparison is exact, so
 * letter case counts.
 */
#include "platform/linux/locale_code_page.h"

#include <string_view>

#include "platform/linux/locale_name.h"

namespace kandrel::platform {
namespace {

struct LanguageCodePage {
  std::string_view language;
  int codePage;
};

// Languages whose Windows code page is not 1252.
constexpr LanguageCodePage kLanguageCodePages[] = {
    {"cs", 1250}, {"pl", 1250}, {"hu", 1250}, {"sk", 1250}, {"sl", 1250},  {"hr", 1250},
    {"ro", 1250}, {"sq", 1250}, {"bs", 1250}, {"sh", 1250}, {"dsb", 1250}, {"hsb", 1250},
    {"ru", 1251}, {"uk", 1251}, {"bg", 1251}, {"be", 1251}, {"mk", 1251},  {"sr", 1251},
    {"kk", 1251}, {"ky", 1251}, {"tt", 1251}, {"mn", 1251}, {"ba", 1251},  {"sah", 1251},
    {"tg", 1251}, {"el", 1253}, {"tr", 1254}, {"az", 1254}, {"uz", 1254},  {"he", 1255},
    {"yi", 1255}, {"ar", 1256}, {"fa", 1256}, {"ur", 1256}, {"lt", 1257},  {"lv", 1257},
    {"et", 1257}, {"th", 874},  {"ja", 932},  {"ko", 949}};

constexpr int kWesternCodePage = 1252;

}  // namespace

int codePageForLocale(const std::string& localeName) {
  const LocaleName name = splitLocaleName(localeName);
  // Chinese depends on the script used in the territory: "zh_TW" gives 950, while "zh_CN" and a
  // bare "zh" give 936.
  if (name.language == "zh") {
    const bool traditional =
        name.territory == "TW" || name.territory == "HK" || name.territory == "MO";
    return traditional ? 950 : 936;
  }
  // Serbian in Latin letters uses the Central European page, Uzbek and Azeri in Cyrillic the
  // Cyrillic one.
  if (name.modifier == "latin" && name.language == "sr") return 1250;
  // Both modifier checks must precede the table, which lists these languages under their other
  // script: "uz_UZ" gives 1254, "uz_UZ@cyrillic" 1251.
  if (name.modifier == "cyrillic" && (name.language == "uz" || name.language == "az")) return 1251;
  for (const auto& entry : kLanguageCodePages) {
    if (entry.language == name.language) return entry.codePage;
  }
  // Reached by "de" or "C" alike, as neither has an entry.
  return kWesternCodePage;
}

}  // namespace kandrel::platform
