// Linux only: how the user's locale variables choose the code page and the decimal separator.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/decimal_separator.h"
#include "platform/linux/locale_code_page.h"

namespace kandrel::platform {
namespace {

// The encoding suffix does not decide: hu_HU.ISO-8859-2 still gives 1250. A modifier can, as sr_RS
// gives the Cyrillic 1251 but sr_RS@latin gives 1250. Names without a language, such as C, fall
// back to 1252.
TEST(LocaleCodePageTest, PicksTheCodePageWineWouldPick) {
  const struct {
    const char* locale;
    int codePage;
  } cases[] = {
      {"", 1252},
      {"C", 1252},
      {"POSIX", 1252},
      {"C.UTF-8", 1252},
      {"de_DE.UTF-8", 1252},
      {"en_US", 1252},
      {"fr_FR@euro", 1252},
      {"cs_CZ.UTF-8", 1250},
      {"pl_PL", 1250},
      {"hu_HU.ISO-8859-2", 1250},
      {"ru_RU.UTF-8", 1251},
      {"uk_UA", 1251},
      {"sr_RS", 1251},
      {"sr_RS@latin", 1250},
      {"el_GR", 1253},
      {"tr_TR", 1254},
      {"he_IL", 1255},
      {"ar_EG", 1256},
      {"lt_LT", 1257},
      {"th_TH", 874},
      {"ja_JP.UTF-8", 932},
      {"zh_CN.UTF-8", 936},
      {"zh_TW.UTF-8", 950},
      {"zh_HK", 950},
      {"ko_KR", 949},
  };
  for (const auto& c : cases) EXPECT_EQ(codePageForLocale(c.locale), c.codePage) << c.locale;
}

// Restores the locale variables a test changed.
class LocaleEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = getenv(name);
      // The value is copied before unsetenv, which may invalidate the pointer from getenv. An
      // empty optional marks a variable that was not set, as distinct from one set to empty text.
      saved_.push_back(value == nullptr ? std::nullopt : std::optional<std::string>(value));
      unsetenv(name);
    }
  }
  void TearDown() override {
    // saved_ has one entry per name in the order of kVariables, so the index links the two.
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }

  static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LC_CTYPE", "LANG"};

 private:
  std::vector<std::optional<std::string>> saved_;
};

// Each step adds a variable that outranks those before it: LANG, then LC_NUMERIC, then LC_ALL. The
// earlier ones stay set, so the last check shows LC_ALL=C winning over the German LANG. The
// separator has to follow the environment on every call, not just the first.
TEST_F(LocaleEnvironmentTest, DecimalSeparatorFollowsTheNumericLocale) {
  EXPECT_EQ(userDecimalSeparator(), ".");
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(userDecimalSeparator(), ",");
  setenv("LC_NUMERIC", "en_GB.UTF-8", 1);
  EXPECT_EQ(userDecimalSeparator(), ".");
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  EXPECT_EQ(userDecimalSeparator(), ",");
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(userDecimalSeparator(), ".");
}

}  // namespace
}  // namespace kandrel::platform
