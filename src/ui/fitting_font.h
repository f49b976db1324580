#pragma once

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>

namespace kandrel {

// Gives a label the largest font height, from its design height down to a floor, at which every
// line of its text fits its width: a long text (a French temperature line) shrinks a little
// instead of wrapping into more lines than the label is high and being cut off.
inline void fitFontPixels(QLabel& label, int designPixels, int leastPixels) {
  const QStringList lines = label.text().split(QLatin1Char('\n'));
  const int room = label.contentsRect().width();
  QFont font = label.font();
  int pixels = designPixels;
  for (; pixels > leastPixels; --pixels) {
    font.setPixelSize(pixels);
    const QFontMetrics metrics(font);
    if (std::ranges::all_of(
            lines, [&](const QString& line) { return metrics.horizontalAdvance(line) <= room; })) {
      break;
    }
  }
  font.setPixelSize(pixels);
  if (font != label.font()) label.setFont(font);
}

}  // namespace kandrel
