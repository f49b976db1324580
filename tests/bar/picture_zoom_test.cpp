/*
 * Checks the zoom factor of a picture: single steps, the bounds they stop at, the reset to 1 and
 * the fit to a view.
 */
#include "bar/picture_zoom.h"

#include <gtest/gtest.h>

namespace kandrel {
namespace {

TEST(PictureZoomTest, StepsStayWithinTheirBoundsAndResetToTheOwnSize) {
  PictureZoom zoom;
  EXPECT_DOUBLE_EQ(zoom.factor(), 1.0);
  zoom.zoomIn();
  EXPECT_DOUBLE_EQ(zoom.factor(), 1.25);
  // Forty steps are more than enough to run into the bound, where further steps change nothing.
  for (int step = 0; step < 40; ++step) zoom.zoomIn();
  EXPECT_DOUBLE_EQ(zoom.factor(), PictureZoom::kMost);
  for (int step = 0; step < 40; ++step) zoom.zoomOut();
  EXPECT_DOUBLE_EQ(zoom.factor(), PictureZoom::kLeast);
  zoom.reset();
  EXPECT_DOUBLE_EQ(zoom.factor(), 1.0);
}

TEST(PictureZoomTest, FitShowsTheWholePictureAtTheLargestSize) {
  PictureZoom zoom;
  zoom.fit(2050, 732, 1025, 732);  // twice as wide as the view
  EXPECT_DOUBLE_EQ(zoom.factor(), 0.5);
  // The ratios are 10 and 20; the smaller one counts, and the upper bound cuts it to 8.
  zoom.fit(100, 50, 1000, 1000);  // a small picture grows to the view
  EXPECT_DOUBLE_EQ(zoom.factor(), 8.0);
  // A width of 0 has no ratio, so the factor stays as it was.
  zoom.fit(0, 50, 1000, 1000);
  EXPECT_DOUBLE_EQ(zoom.factor(), 8.0) << "nothing to fit";
}

}  // namespace
}  // namespace kandrel
