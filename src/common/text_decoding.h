#pragma once

#include <string>
#include <string_view>

namespace kandrel {

enum class TextEncoding { utf8, utf16le, utf16be, utf32le, utf32be, ansi };

struct DetectedEncoding {
  TextEncoding encoding = TextEncoding::utf8;
  std::size_t byteOrderMarkSize = 0;
};

// A byte order mark decides. Without one, zero bytes among the first 2048 bytes mean UTF-16 or
// UTF-32 (which of them, and the byte order, from where the zeros stand); otherwise valid UTF-8
// is UTF-8 and anything else the ANSI code page.
DetectedEncoding detectEncoding(std::string_view bytes);

// The text as UTF-8. Sequences that are invalid in the detected encoding become U+FFFD.
std::string decodeText(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);

}  // namespace kandrel
