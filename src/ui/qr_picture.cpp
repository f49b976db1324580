#include "ui/qr_picture.h"

#include <memory>

#include <QPainter>
#include <qrencode.h>

namespace kandrel {
namespace {

constexpr int kQuietModules = 4;

}  // namespace

QImage qrPicture(const std::string& text, int modulePixels) {
  // Medium error correction: a phone reads it off a screen at an angle.
  const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
  if (!code) return {};
  const int modules = code->width;
  const int side = (modules + 2 * kQuietModules) * modulePixels;
  QImage picture(side, side, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  for (int row = 0; row < modules; ++row) {
    for (int column = 0; column < modules; ++column) {
      // Bit 0 of each module's byte says black.
      if ((code->data[row * modules + column] & 1) == 0) continue;
      painter.fillRect((column + kQuietModules) * modulePixels,
                       (row + kQuietModules) * modulePixels, modulePixels, modulePixels, Qt::black);
    }
  }
  return picture;
}

}  // namespace kandrel
