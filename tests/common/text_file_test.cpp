#include "common/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "common/text_decoding.h"
#include "platform/code_page.h"

namespace kandrel {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

// "aä€𝄞" with a CR LF in the middle in every encoding we detect.
TEST(DecodeTextLinesTest, DetectsEachEncoding) {
  const std::string expected1 = "a\xC3\xA4";
  const std::string expected2 = "\xE2\x82\xAC\xF0\x9D\x84\x9E";
  const struct {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
  } cases[] = {
      {"UTF-8 with BOM",
       "\xEF\xBB\xBF"
       "a\xC3\xA4\r\n\xE2\x82\xAC\xF0\x9D\x84\x9E",
       TextEncoding::utf8},
      {"UTF-8 without BOM", "a\xC3\xA4\r\n\xE2\x82\xAC\xF0\x9D\x84\x9E", TextEncoding::utf8},
      {"UTF-16 LE with BOM",
       "\xFF\xFE"
       "a\0\xE4\0\r\0\n\0\xAC\x20\x34\xD8\x1E\xDD"s,
       TextEncoding::utf16le},
      {"UTF-16 BE with BOM",
       "\xFE\xFF"
       "\0a\0\xE4\0\r\0\n\x20\xAC\xD8\x34\xDD\x1E"s,
       TextEncoding::utf16be},
      {"UTF-16 LE without BOM", "a\0\xE4\0\r\0\n\0\xAC\x20\x34\xD8\x1E\xDD"s,
       TextEncoding::utf16le},
      {"UTF-16 BE without BOM", "\0a\0\xE4\0\r\0\n\x20\xAC\xD8\x34\xDD\x1E"s,
       TextEncoding::utf16be},
      {"UTF-32 LE with BOM",
       "\xFF\xFE\0\0"
       "a\0\0\0\xE4\0\0\0\r\0\0\0\n\0\0\0\xAC\x20\0\0\x1E\xD1\x01\0"s,
       TextEncoding::utf32le},
      {"UTF-32 BE with BOM",
       "\0\0\xFE\xFF"
       "\0\0\0a\0\0\0\xE4\0\0\0\r\0\0\0\n\0\0\x20\xAC\0\x01\xD1\x1E"s,
       TextEncoding::utf32be},
      {"UTF-32 LE without BOM", "a\0\0\0\xE4\0\0\0\r\0\0\0\n\0\0\0\xAC\x20\0\0\x1E\xD1\x01\0"s,
       TextEncoding::utf32le},
      {"UTF-32 BE without BOM", "\0\0\0a\0\0\0\xE4\0\0\0\r\0\0\0\n\0\0\x20\xAC\0\x01\xD1\x1E"s,
       TextEncoding::utf32be},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detectEncoding(c.bytes).encoding, c.encoding) << c.name;
    EXPECT_EQ(decodeTextLines(c.bytes), (Lines{expected1, expected2})) << c.name;
  }
}

// One invalid sequence turns the whole text over to the code page, byte by byte: ED A0 80, a
// surrogate that UTF-8 forbids, becomes three characters. The byte 81, which has no character in
// 1252, becomes U+0081 and isn't lost.
TEST(DecodeTextLinesTest, TextThatIsNoValidUtf8IsReadInTheAnsiCodePage) {
  // The expected texts hold for code page 1252 only; 80, for example, is the euro sign there.
  if (platform::AnsiCodePage().number() != 1252) GTEST_SKIP() << "needs a Western locale";
  const struct {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"a-umlaut", "N\xFCrtingen", "N\xC3\xBCrtingen"},
      {"euro sign", "5 \x80", "5 \xE2\x82\xAC"},
      {"byte left undefined by the code page", "x\x81y", "x\xC2\x81y"},
      {"cut-off UTF-8 sequence", "ab\xC3", "ab\xC3\x83"},
      {"overlong UTF-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"UTF-8 encoded surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detectEncoding(c.bytes).encoding, TextEncoding::ansi) << c.name;
    EXPECT_EQ(decodeTextLines(c.bytes), Lines{c.expected}) << c.name;
  }
}

TEST(DecodeTextLinesTest, DamagedWideTextBecomesReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  EXPECT_EQ(decodeTextLines("\xFF\xFE"
                            "a\0\x00\xD8"s),
            Lines{"a" + replacement});  // lone surrogate
  EXPECT_EQ(decodeTextLines("\xFF\xFE"
                            "a\0b"s),
            Lines{"a" + replacement});  // odd length
  EXPECT_EQ(decodeTextLines("\xFF\xFE\0\0"
                            "\0\0\x11\0"s),
            Lines{replacement});  // above U+10FFFF
  EXPECT_EQ(decodeTextLines("\xEF\xBB\xBF"
                            "a\xFF"),
            Lines{"a" + replacement});  // bad UTF-8 after BOM
}

TEST(DecodeTextLinesTest, OnlyZerosWithinTheFirst2048BytesMarkWideText) {
  // The zero sits at index 2048, just past the bytes examined. In the last check it is at 2047,
  // the final one examined, and its odd position points to little endian.
  const std::string lateZero = std::string(2048, 'a') + "\0"s;
  EXPECT_NE(detectEncoding(lateZero).encoding, TextEncoding::utf16le);
  EXPECT_NE(detectEncoding(lateZero).encoding, TextEncoding::utf16be);
  EXPECT_EQ(detectEncoding(std::string(2047, 'a') + "\0"s).encoding, TextEncoding::utf16le);
}

// Each CR LF adds one line, so a text that ends with one has an empty last line. A CR or LF on its
// own stays in the text: "a\r\r\nb" keeps its first CR.
TEST(SplitAtCrLfTest, SplitsOnlyAtCrLf) {
  const struct {
    std::string text;
    Lines expected;
  } cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b", ""}},
      {"a\r\nb", {"a", "b"}},
      {"\r\n", {"", ""}},
      {"a\nb\rc", {"a\nb\rc"}},
      {"a\r\r\nb", {"a\r", "b"}},
      {"a\n\r\nb", {"a\n", "b"}},
      {"\r\n\r\n", {"", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitAtCrLf(c.text), c.expected) << c.text;
}

TEST(LoadTextLinesTest, ReadsFilesAndGivesNothingForMissingOnes) {
  testing::TempFolder folder;
  folder.write("empty.txt", "");
  folder.write("two.txt", "a\r\nb\r\n");
  // An empty file has one empty line, whereas a missing file or a folder has no lines at all.
  EXPECT_EQ(loadTextLines(folder.file("empty.txt")), Lines{""});
  EXPECT_EQ(loadTextLines(folder.file("two.txt")), (Lines{"a", "b", ""}));
  EXPECT_EQ(loadTextLines(folder.file("missing.txt")), Lines{});
  EXPECT_EQ(loadTextLines(folder.path()), Lines{});
}

}  // namespace
}  // namespace kandrel
