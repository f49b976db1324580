#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace kandrel {
namespace {

TEST(ParseFloatTolerantTest, ReadsBothSeparatorsAndGivesZeroForAnythingElse) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"2,50", 2.5},   {"2.50", 2.5},    {"-1,9", -1.9},   {"+3", 3.0},    {" 7.5 ", 7.5},
      {"1e3", 1000.0}, {"2,5E-1", 0.25}, {",5", 0.5},      {"5.", 5.0},    {"0", 0.0},
      {"abc", 0.0},    {"", 0.0},        {"1.234,5", 0.0}, {"1,2,3", 0.0}, {"12km", 0.0},
      {"-", 0.0},      {".", 0.0},       {"1e", 0.0},      {"1e400", 0.0}, {"0x10", 0.0},
      {"inf", 0.0},    {"nan", 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(ParseFloatTolerant(c.text), c.expected) << '"' << c.text << '"';
  }
}

// The plain function returns 0 both for "0" and for bad text; only the try form tells them apart.
TEST(ParseFloatTolerantTest, TryParseSaysWhenTheTextIsNoNumber) {
  EXPECT_EQ(tryParseFloatTolerant("0"), 0.0);
  EXPECT_EQ(tryParseFloatTolerant("x"), std::nullopt);
  EXPECT_EQ(tryParseFloatTolerant(""), std::nullopt);
}

TEST(ParseWholeNumberTest, AcceptsDigitsWithAnOptionalSignOnly) {
  const struct {
    const char* text;
    std::optional<std::int32_t> expected;
  } cases[] = {
      {"0", 0},
      {"42", 42},
      {"-17", -17},
      {"+5", 5},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1.0", std::nullopt},
      {"$1F", std::nullopt},
      {"+-1", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseWholeNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(SecondsToClockTextTest, PadsEachPartAndDoesNotWrapHours) {
  const struct {
    std::int32_t seconds;
    const char* expected;
  } cases[] = {
      {0, "00:00:00"},       {59, "00:00:59"},
      {60, "00:01:00"},      {3725, "01:02:05"},
      {86399, "23:59:59"},   {90000, "25:00:00"},
      {360000, "100:00:00"}, {std::numeric_limits<std::int32_t>::max(), "596523:14:07"},
      {-5, "-00:00:05"},     {std::numeric_limits<std::int32_t>::min(), "-596523:14:08"},
  };
  for (const auto& c : cases) EXPECT_EQ(secondsToClockText(c.seconds), c.expected) << c.seconds;
}

// Sixteen digits before the separator are too many, so 1234567890123456 is rounded to fifteen and
// gets an exponent. Small values switch between 0.00001 and 0.000001.
TEST(FormatGeneralTest, WritesFifteenSignificantDigitsWithTheGivenSeparator) {
  const struct {
    double value;
    const char* comma;
  } cases[] = {
      {0.0, "0"},
      {1.5, "1,5"},
      {-12.0, "-12"},
      {0.1, "0,1"},
      {1.0 / 3.0, "0,333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1,23456789012346E15"},
      {1e20, "1E20"},
      {0.0001, "0,0001"},
      {0.00001, "0,00001"},
      {0.000001, "1E-6"},
      {-2.5e-7, "-2,5E-7"},
      {static_cast<double>(0.1F), "0,100000001490116"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {std::nan(""), "NAN"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatGeneral(c.value, ","), c.comma) << c.value;
    std::string dotted = c.comma;
    for (char& ch : dotted) ch = ch == ',' ? '.' : ch;
    EXPECT_EQ(formatGeneral(c.value, "."), dotted) << c.value;
  }
}

TEST(FormatGeneralTest, EveryFloatReadsBackUnchangedWhateverTheSeparator) {
  const float values[] = {0.1F,          1.0F / 3.0F,     123456.789F, -7.25e-12F,
                          3.4028235e38F, 1.17549435e-38F, 16777217.0F, 1e-45F};
  for (const float value : values) {
    for (const char* separator : {",", "."}) {
      const std::string text = formatGeneral(static_cast<double>(value), separator);
      EXPECT_EQ(static_cast<float>(ParseFloatTolerant(text)), value) << text;
    }
  }
}

}  // namespace
}  // namespace kandrel
