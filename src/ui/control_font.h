#pragma once

#include <QFont>
#include <QWidget>

namespace kandrel {

enum class FontWeight { normal, bold };

// Controls are designed with font heights in pixels, so they look the same at any screen scale.
inline void setFontPixels(QWidget& control, int pixels, FontWeight weight = FontWeight::normal) {
  QFont font = control.font();
  font.setPixelSize(pixels);
  font.setBold(weight == FontWeight::bold);
  control.setFont(font);
}

}  // namespace kandrel
