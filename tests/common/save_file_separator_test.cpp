// The driver record save under a locale whose decimal separator is neither "." nor ",": this test
// program brings its own user separator (the Arabic one), in place of the system's.
#include <gtest/gtest.h>

#include "common/exchange/exchange_files.h"
#include "common/number_text.h"
#include "support/temp_folder.h"
#include "platform/decimal_separator.h"

namespace kandrel {

std::string platform::userDecimalSeparator() { return "\u066B"; }

namespace {

using namespace exchange;

TEST(SaveFileSeparatorTest, RecordReadsBackWhateverTheUsersSeparator) {
  ASSERT_EQ(formatGeneral(9.5), "9\u066B5") << "the user's separator is in force";
  testing::TempFolder folder;
  DriverRecordValues values{};
  for (std::size_t index = 0; index < values.size(); ++index)
    values[index] = static_cast<double>(index) * 3;
  values[9] = static_cast<double>(12345.678f);
  values[14] = static_cast<double>(-0.1f);

  writeDriverRecordSave(folder.path(), values);
  const auto saved = readDriverRecordSave(folder.path());
  ASSERT_TRUE(saved.has_value());
  ASSERT_TRUE(saved->complete()) << folder.read(kDriverRecordSaveFile);
  for (std::size_t index = 0; index < values.size(); ++index)
    EXPECT_EQ(saved->values[index], values[index]) << index;
}

}  // namespace
}  // namespace kandrel
