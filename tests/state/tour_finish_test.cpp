/*
 * Checks when a tour may be finished and what the request leaves on disk. The completed tours must
 * exceed the baseline: 3 against 3 is refused, 4 against 3 is accepted.
 */
#include "state/tour_finish.h"

#include <gtest/gtest.h>

#include "state/record_reader.h"
#include "support/temp_folder.h"

namespace kandrel {
namespace {

using testing::RecordReader;

TEST(TourFinishTest, RefusedWhileNoTourBeyondTheBaseline) {
  testing::TempFolder folder;
  RecordReader reader;
  reader.completedTours = 3;
  reader.baseline = 3;
  TourFinish finish;
  EXPECT_EQ(finish.request(reader, "55", 1, folder.path()), TourFinish::Outcome::tourNotComplete);
  EXPECT_FALSE(folder.exists("abschliessen.anfrage"));
  EXPECT_TRUE(finish.enabled());
}

TEST(TourFinishTest, RefusedWhileTheBaselineIsUnknown) {
  testing::TempFolder folder;
  RecordReader reader;
  // An unknown baseline must not be treated as 0, or these 40 tours would pass.
  reader.completedTours = 40;
  reader.baseline = std::nullopt;
  TourFinish finish;
  EXPECT_EQ(finish.request(reader, "55", 1, folder.path()), TourFinish::Outcome::tourNotComplete);
  EXPECT_FALSE(folder.exists("abschliessen.anfrage"));
}

TEST(TourFinishTest, WritesTankLevelAndExcusedAccidentsThenWaitsForTheCareerApplication) {
  testing::TempFolder folder;
  // The old file is longer than the new one, so any remainder left by an incomplete replacement
  // would show up in the comparison below.
  folder.write("abschliessen.anfrage", "old\r\nold\r\nold\r\n");
  RecordReader reader;
  reader.completedTours = 4;
  reader.baseline = 3;
  TourFinish finish;
  EXPECT_EQ(finish.request(reader, "73.5", 2, folder.path()), TourFinish::Outcome::requested);
  EXPECT_EQ(folder.read("abschliessen.anfrage"), "73.5\r\n2\r\n");
  EXPECT_FALSE(finish.enabled());
  finish.enable();
  EXPECT_TRUE(finish.enabled());
}

}  // namespace
}  // namespace kandrel
