#pragma once

namespace kandrel {

// How large the timetable viewer draws its picture: at its own size at first, then in steps of a
// quarter between an eighth and eight times that size; fitting gives the largest size at which the
// whole picture shows in the view.
class PictureZoom {
 public:
  static constexpr double kLeast = 0.125;
  static constexpr double kMost = 8.0;
  static constexpr double kStep = 1.25;

  double factor() const { return factor_; }
  void zoomIn();
  void zoomOut();
  void reset() { factor_ = 1.0; }
  // An empty picture or view leaves the zoom as it is.
  void fit(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight);

 private:
  void set(double factor);

  double factor_ = 1.0;
};

}  // namespace kandrel
