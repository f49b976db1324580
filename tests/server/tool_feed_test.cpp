/*
 * Drives the tool feed through a client that sends text requests, and compares whole replies, so a
 * changed separator, order or number format fails a test. Live values go in through the store, the
 * position and the driver record through the reader, and the version through the fixture's file
 * version source. The last test checks the version text alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "server/field_list.h"
#include "server/server_fixture.h"
#include "server/simulator_version.h"

namespace kandrel::testing {
namespace {

using ToolFeedTest = ServerFixture;

// The decimal separator follows the user's settings; the tests compare with ".".
std::string withDecimalPoint(std::string text) {
  std::ranges::replace(text, ',', '.');
  return text;
}

TEST_F(ToolFeedTest, PositionBeforeAnyDataHoldsVersionAndZeros) {
  fileVersion.setVersionText("2.2.32.0");
  auto client = tool();
  EXPECT_EQ(client.ask("koordinaten"), "OMSI 2.2.032####################0#####0#####0");
}

// After speed, passengers and delay the reply gives the position's second, third and first number:
// setPosition(-7, 0.1, -250.5) ends as 0.1, -250.5, -7. The 0.1f passed as a double shows 15
// significant digits.
TEST_F(ToolFeedTest, PositionWithLiveAndReaderValues) {
  fileVersion.setVersionText("2.3.4.0");
  store.set(slot::speed, "47");
  store.set(slot::passengers, "12");
  store.set(slot::delay, "-1");
  reader.setPosition(-7, static_cast<double>(0.1f), -250.5);
  auto client = tool();

  const auto reply = client.ask("koordinaten");

  ASSERT_TRUE(reply);
  EXPECT_EQ(withDecimalPoint(*reply),
            "OMSI 2.30.4#####47#####12#####-1#####0.100000001490116#####-250.5#####-7");
}

TEST_F(ToolFeedTest, DriverRecordHasFifteenValuesSeparatedByFourHashes) {
  reader.setRecordValue(0, 3);
  reader.setRecordValue(9, 0.1f);
  reader.setRecordValue(13, -2);
  reader.setRecordValue(14, 1.5f);
  auto client = tool();

  const auto reply = client.ask("fahrerakte");

  ASSERT_TRUE(reply);
  EXPECT_EQ(withDecimalPoint(*reply),
            "3####0####0####0####0####0####0####0####0####0.100000001490116####0####0####0####-2"
            "####1.5");
}

TEST_F(ToolFeedTest, RequestsMatchExactly) {
  auto client = tool();
  for (const std::string request : {"Koordinaten", "koordinaten ", "fahrerakte\r", "x", ""}) {
    // An inexact request must not bring a position reply, which has 6 * 5 = 30 hashes. A missing
    // reply counts as 0 and fails too.
    ASSERT_TRUE(client.sendLine(request));
    EXPECT_EQ(std::ranges::count(client.ask("fahrerakte").value_or(""), '#'), 14 * 4)
        << "reply to \"" << request << "\"";
  }
}

TEST_F(ToolFeedTest, SimulatorVersionIsReadOnceFromTheProgramFolder) {
  auto client = tool();
  // This first request makes the feed read the version, so the text set afterwards must not reach
  // even a new client.
  ASSERT_TRUE(client.ask("koordinaten"));
  fileVersion.setVersionText("2.2.32.0");
  const auto later = tool().ask("koordinaten");

  ASSERT_TRUE(later);
  EXPECT_TRUE(later->starts_with("OMSI No version specifica0ti#####")) << *later;
  EXPECT_EQ(fileVersion.askedFiles(),
            std::vector<std::filesystem::path>{std::filesystem::path("/kandrel/program/OMSI.exe")});
}

TEST(SimulatorVersionTextTest, WorksOnCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"2.2.32.0", "OMSI 2.2.032"},
      {"2.3.4.0", "OMSI 2.30.4"},
      {"No version specification", "OMSI No version specifica0ti"},
      {"1.0", "OMSI 01"},
      {"", "OMSI 0"},
  };
  for (const auto& [fileVersion, text] : cases) {
    EXPECT_EQ(simulatorVersionTextFrom(fileVersion), text) << fileVersion;
  }
}

}  // namespace
}  // namespace kandrel::testing
