/*
 * Translates text one character at a time in both directions, with ASCII bytes passing through
 * unchanged. Text that utf8ToWindows1252 accepts comes back the same from windows1252ToUtf8.
 */
#include "common/western_text.h"

#include <stdexcept>

namespace kandrel::tools {

std::string utf8ToWindows1252(std::string_view utf8) {
  std::string western;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      western += static_cast<char>(lead);
      continue;
    }
    // Two-byte sequences C2 A0 .. C3 BF are exactly U+00A0 .. U+00FF.
    const bool latin1 = (lead == 0xC2 || lead == 0xC3) && i + 1 < utf8.size();
    const unsigned trail = latin1 ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
    // C3 A4 gives (0x03 << 6) | 0x24 = 0xE4. A lead byte at the very end has no trail byte and is
    // refused below.
    const unsigned codePoint = ((lead & 0x1Fu) << 6u) | (trail & 0x3Fu);
    if (!latin1 || (trail & 0xC0) != 0x80 || codePoint < 0xA0) {
      throw std::invalid_argument("not a Latin-1 text: " + std::string(utf8));
    }
    western += static_cast<char>(codePoint);
    ++i;
  }
  return western;
}

std::string windows1252ToUtf8(std::string_view western) {
  std::string utf8;
  for (const char byte : western) {
    const auto value = static_cast<unsigned char>(byte);
    if (value < 0x80) {
      utf8 += byte;
      continue;
    }
    // 0xE4 splits into 0xC0 | 3 = C3 and 0x80 | 0x24 = A4.
    utf8 += static_cast<char>(0xC0 | (value >> 6));
    utf8 += static_cast<char>(0x80 | (value & 0x3F));
  }
  return utf8;
}

}  // namespace kandrel::tools
