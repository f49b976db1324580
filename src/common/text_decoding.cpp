/*
 * Turns bytes of unknown encoding into UTF-8 in two stages. detectEncoding picks the encoding from
 * a byte order mark or from the bytes themselves; decodeText then skips the mark and hands the
 * rest to the matching decoder. The UTF-16 and UTF-32 decoders build code points and pass them to
 * appendUtf8, while utf8SequenceLength judges UTF-8 both for detection and for repair. No state is
 * kept between calls.
 */
#include "common/text_decoding.h"

#include <algorithm>
#include <cstdint>

#include "common/code_page.h"

namespace kandrel {
namespace {

constexpr std::size_t kSniffedBytes = 2048;
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighestCodePoint = 0x10FFFF;

std::uint8_t byteAt(std::string_view bytes, std::size_t index) {
  return static_cast<std::uint8_t>(bytes[index]);
}

bool startsWith(std::string_view bytes, std::initializer_list<std::uint8_t> prefix) {
  if (bytes.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                    [](std::uint8_t expected, char actual) {
                      // char may be signed, and 0xEF would then compare as a negative number
                      // without the cast.
                      return static_cast<std::uint8_t>(actual) == expected;
                    });
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Substituting U+FFFD here spares the callers a range check. Example for three bytes: U+20AC gives
// E2 (top 4 bits), 82 (middle 6) and AC (low 6).
void appendUtf8(std::string& out, char32_t c) {
  if (c > kHighestCodePoint || isSurrogate(c)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Length of the well-formed UTF-8 sequence at `index` (no overlong forms, no surrogates, nothing
// above U+10FFFF), or 0 when there is none.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t index) {
  const std::uint8_t lead = byteAt(bytes, index);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t secondLow = 0x80;
  std::uint8_t secondHigh = 0xBF;
  // C0 and C1 are left out because they could start nothing but overlong forms of ASCII
  // characters.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // The second byte's range is narrowed for four lead bytes: after E0 and F0 a lower byte would
    // be an overlong form, after ED a higher one a surrogate, after F4 a higher one a code point
    // above U+10FFFF.
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid; the check also keeps the reads
  // below in bounds.
  if (index + length > bytes.size()) return 0;
  const std::uint8_t second = byteAt(bytes, index + 1);
  if (second < secondLow || second > secondHigh) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    const std::uint8_t continuation = byteAt(bytes, index + i);
    if (continuation < 0x80 || continuation > 0xBF) return 0;
  }
  return length;
}

// Each byte that starts no valid sequence gets a U+FFFD of its own, and the scan resumes at the
// next byte. A text ending in the cut-off sequence E2 82 therefore ends in two of them.
std::string repairedUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = utf8SequenceLength(bytes, i);
    if (length == 0) {
      appendUtf8(out, kReplacement);
      ++i;
      continue;
    }
    out.append(bytes.substr(i, length));
    i += length;
  }
  return out;
}

char32_t unit16(std::string_view bytes, std::size_t index, bool bigEndian) {
  const std::uint8_t first = byteAt(bytes, index);
  const std::uint8_t second = byteAt(bytes, index + 1);
  return bigEndian ? static_cast<char32_t>(first << 8 | second)
                   : static_cast<char32_t>(second << 8 | first);
}

std::string decodeUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  std::size_t i = 0;
  while (i + 2 <= bytes.size()) {
    const char32_t unit = unit16(bytes, i, bigEndian);
    i += 2;
    const bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
    if (highSurrogate && i + 2 <= bytes.size()) {
      const char32_t low = unit16(bytes, i, bigEndian);
      // A unit that is no low surrogate is not consumed here; the next round decodes it by itself,
      // so the character after a lone high surrogate survives.
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    appendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
  }
  // An odd byte left at the end is half a unit and still leaves a visible mark.
  if (i < bytes.size()) appendUtf8(out, kReplacement);
  return out;
}

std::string decodeUtf32(std::string_view bytes, bool bigEndian) {
  std::string out;
  std::size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4) {
    char32_t c = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // Walks from the most significant byte to the least in either byte order, so the shift below
      // is the same for both.
      const std::size_t position = bigEndian ? i + k : i + 3 - k;
      c = (c << 8) | byteAt(bytes, position);
    }
    appendUtf8(out, c);
  }
  if (i < bytes.size()) appendUtf8(out, kReplacement);
  return out;
}

// UTF-32 keeps one byte of every unit zero and the next at most 0x10 (code points end at U+10FFFF);
// UTF-16 text puts its zeros on the high byte of each unit.
TextEncoding guessWideEncoding(std::string_view bytes) {
  const std::string_view sample = bytes.substr(0, kSniffedBytes);
  // The whole size must be a multiple of four, not just the sample's. The sample limit is one too,
  // so cutting there splits no unit.
  if (bytes.size() % 4 == 0 && sample.size() >= 4) {
    bool littleEndian32 = true;
    bool bigEndian32 = true;
    for (std::size_t i = 0; i + 4 <= sample.size(); i += 4) {
      littleEndian32 =
          littleEndian32 && byteAt(sample, i + 3) == 0 && byteAt(sample, i + 2) <= 0x10;
      bigEndian32 = bigEndian32 && byteAt(sample, i) == 0 && byteAt(sample, i + 1) <= 0x10;
    }
    if (littleEndian32) return TextEncoding::utf32le;
    if (bigEndian32) return TextEncoding::utf32be;
  }
  // "A" is 41 00 in little-endian UTF-16, with its zero at an odd index, and 00 41 in big-endian.
  // A tie goes to little-endian.
  std::size_t zerosAtEven = 0;
  std::size_t zerosAtOdd = 0;
  for (std::size_t i = 0; i < sample.size(); ++i) {
    if (sample[i] == '\0') ++(i % 2 == 0 ? zerosAtEven : zerosAtOdd);
  }
  return zerosAtOdd >= zerosAtEven ? TextEncoding::utf16le : TextEncoding::utf16be;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = utf8SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

DetectedEncoding detectEncoding(std::string_view bytes) {
  if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) return {TextEncoding::utf8, 3};
  // Must come before the UTF-16 test: this mark begins with FF FE, which is the whole UTF-16
  // little-endian mark.
  if (startsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return {TextEncoding::utf32le, 4};
  if (startsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return {TextEncoding::utf32be, 4};
  if (startsWith(bytes, {0xFF, 0xFE})) return {TextEncoding::utf16le, 2};
  if (startsWith(bytes, {0xFE, 0xFF})) return {TextEncoding::utf16be, 2};
  // Tested before UTF-8 because a zero byte is valid UTF-8: "A" as 41 00 would otherwise pass as
  // two characters.
  if (bytes.substr(0, kSniffedBytes).find('\0') != std::string_view::npos) {
    return {guessWideEncoding(bytes), 0};
  }
  // Validity is checked over all bytes, not just the sample, so one invalid byte anywhere selects
  // the ANSI code page. Empty input counts as UTF-8.
  return {isValidUtf8(bytes) ? TextEncoding::utf8 : TextEncoding::ansi, 0};
}

std::string decodeText(std::string_view bytes) {
  const DetectedEncoding detected = detectEncoding(bytes);
  const std::string_view text = bytes.substr(detected.byteOrderMarkSize);
  switch (detected.encoding) {
    case TextEncoding::utf8:
      // Repair has work to do only when the text began with a byte order mark; without one,
      // detection has already required valid UTF-8.
      return repairedUtf8(text);
    case TextEncoding::utf16le:
      return decodeUtf16(text, false);
    case TextEncoding::utf16be:
      return decodeUtf16(text, true);
    case TextEncoding::utf32le:
      return decodeUtf32(text, false);
    case TextEncoding::utf32be:
      return decodeUtf32(text, true);
    case TextEncoding::ansi:
      return ansiToUtf8(text);
  }
  return {};
}

}  // namespace kandrel
