#pragma once

#include <string>

#include <QImage>

namespace kandrel {

// The text as a QR code: black modules on white with the quiet zone of four modules around them,
// each module `modulePixels` wide. A null image when the text cannot be encoded.
QImage qrPicture(const std::string& text, int modulePixels);

}  // namespace kandrel
