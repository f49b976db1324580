#include "common/text_case.h"

namespace kandrel {
namespace {

char32_t smallLetterOf(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1: À to Þ, not ×
  // Latin Extended-A pairs capital and small letter side by side; the pairing shifts at U+0138
  // and U+0149, which have no capital.
  if (c >= 0x100 && c <= 0x137) return c | 1;
  if (c >= 0x139 && c <= 0x148) return (c % 2 == 1) ? c + 1 : c;
  if (c >= 0x14A && c <= 0x177) return c | 1;
  if (c == 0x178) return 0xFF;  // Ÿ
  if (c >= 0x179 && c <= 0x17E) return (c % 2 == 1) ? c + 1 : c;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Cyrillic Ѐ to Џ
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic А to Я
  return c;
}

void appendTwoByteUtf8(std::string& out, char32_t c) {
  out += static_cast<char>(0xC0 | (c >> 6));
  out += static_cast<char>(0x80 | (c & 0x3F));
}

}  // namespace

std::string foldCase(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      folded += static_cast<char>(smallLetterOf(lead));
      continue;
    }
    // Every letter folded here is written in two bytes, and so is its small letter.
    const bool twoByteSequence = (lead & 0xE0) == 0xC0 && i + 1 < utf8.size() &&
                                 (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80;
    if (!twoByteSequence) {
      folded += utf8[i];
      continue;
    }
    const auto trail = static_cast<unsigned char>(utf8[i + 1]);
    const char32_t c = (static_cast<char32_t>(lead & 0x1F) << 6) | (trail & 0x3F);
    appendTwoByteUtf8(folded, smallLetterOf(c));
    ++i;
  }
  return folded;
}

}  // namespace kandrel
