/*
 * Makes UTF-8 text fit to show by dropping control characters or shortening it, working byte by
 * byte without decoding.
 */
#include "report/shown_text.h"

namespace kandrel {

namespace {

constexpr unsigned char kC1Lead = 0xC2;  // U+0080 to U+00BF are 0xC2 followed by 0x80 to 0xBF

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string withoutControls(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\t' || byte == '\n' || byte == '\r') {
      shown += ' ';
    } else if (byte < 0x20 || byte == 0x7F) {
      continue;
    } else if (byte == kC1Lead && i + 1 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
               isContinuation(static_cast<unsigned char>(text[i + 1]))) {
      // Steps over the second byte too: 0xC2 0x85 vanishes whole, while 0xC2 0xA0, a no-break
      // space, fails the 0x9F test and is kept.
      ++i;
    } else {
      shown += text[i];
    }
  }
  return shown;
}

std::string cutWithEllipsis(std::string_view text, std::size_t most) {
  std::size_t characters = 0;
  std::size_t lastKeptEnd = 0;  // where the text is cut: after most - 1 characters
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
    // With most = 3, "abcd" sets lastKeptEnd to 2 at the c and returns "ab…" at the d; "abc" stays
    // whole.
    if (characters + 1 == most) lastKeptEnd = i;
    if (++characters > most) return std::string(text.substr(0, lastKeptEnd)) + "…";
  }
  return std::string(text);
}

}  // namespace kandrel
