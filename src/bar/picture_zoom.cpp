/*
 * Steps and fits go through set(), whose clamp keeps the factor within its limits.
 */
#include "bar/picture_zoom.h"

#include <algorithm>

namespace kandrel {

void PictureZoom::zoomIn() { set(factor_ * kStep); }

void PictureZoom::zoomOut() { set(factor_ / kStep); }

void PictureZoom::fit(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight) {
  // Zero must not reach the divisions below, where the smaller ratio wins: 2000x1000 in 1000x800
  // gives 0.5.
  if (pictureWidth <= 0 || pictureHeight <= 0 || viewWidth <= 0 || viewHeight <= 0) return;
  set(std::min(static_cast<double>(viewWidth) / pictureWidth,
               static_cast<double>(viewHeight) / pictureHeight));
}

void PictureZoom::set(double factor) { factor_ = std::clamp(factor, kLeast, kMost); }

}  // namespace kandrel
