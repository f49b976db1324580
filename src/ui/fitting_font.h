#pragma once

#include <algorithm>

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

namespace kandrel {

// The largest font height, from the design height down to a floor, at which every line fits
// `room` pixels; the floor when none does.
inline int fittingPixels(QFont font, const QStringList& lines, int room, int designPixels,
                         int leastPixels) {
  int pixels = designPixels;
  for (; pixels > leastPixels; --pixels) {
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font);
    if (std::ranges::all_of(
            lines, [&](const QString& line) { return metrics.horizontalAdvance(line) <= room; })) {
      break;
    }
  }
  return pixels;
}

inline void setPixelSizeIfChanged(QWidget& control, int pixels) {
  QFont font = control.font();
  font.setPixelSize(pixels);
  if (font != control.font()) control.setFont(font);
}

// Gives a label the largest font height, from its design height down to a floor, at which every
// line of its text fits its width: a long text (a French temperature line) shrinks a little
// instead of wrapping into more lines than the label is high and being cut off.
inline void fitFontPixels(QLabel& label, int designPixels, int leastPixels) {
  setPixelSizeIfChanged(label,
                        fittingPixels(label.font(), label.text().split(QLatin1Char('\n')),
                                      label.contentsRect().width(), designPixels, leastPixels));
}

// The same for a one-line caption that a language replaces: the design height is the control's
// font height before its first fitting, so a shorter caption in another language grows back.
inline void fitCaptionFont(QWidget& control, const QString& caption, int room, int leastPixels) {
  static constexpr const char* kDesignPixels = "designFontPixels";
  if (!control.property(kDesignPixels).isValid()) {
    control.setProperty(kDesignPixels, QFontInfo(control.font()).pixelSize());
  }
  setPixelSizeIfChanged(control,
                        fittingPixels(control.font(), {caption}, room,
                                      control.property(kDesignPixels).toInt(), leastPixels));
}

}  // namespace kandrel
