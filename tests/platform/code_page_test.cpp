#include "platform/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace kandrel::platform {
namespace {

TEST(AnsiCodePageTest, ConvertsEachCodePageLikeWindows) {
  const struct {
    int codePage;
    std::string ansi;
    std::string utf8;
  } cases[] = {
      {1252, "Hallo", "Hallo"},
      {1252, "\xE4", "\xC3\xA4"},
      {1252, "\x80", "\xE2\x82\xAC"},
      {1252, "\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined
      {1250, "\x8A\xE8", "\xC5\xA0\xC4\x8D"},                                      // Š č
      {1251, "\xC0\xFF", "\xD0\x90\xD1\x8F"},                                      // А я
      {1253, "\xE1", "\xCE\xB1"},                                                  // α
      {874, "\xA1", "\xE0\xB8\x81"},                                               // ก
      {932, "\x82\xA0", "\xE3\x81\x82"},                                           // あ
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AnsiCodePage(c.codePage).toUtf8(c.ansi), c.utf8) << c.codePage << " " << c.ansi;
  }
}

// Linux keeps the first byte of a sequence it cannot convert and goes on after it; Windows puts its
// default character ("・" in code page 932) for the whole sequence. Either way the text after it
// is converted.
TEST(AnsiCodePageTest, DoubleByteSequenceThatIsUndefinedOrCutOffLosesNoTextAfterIt) {
  const AnsiCodePage japanese(932);
  const struct {
    std::string ansi;
    std::string linuxUtf8;
    std::string windowsUtf8;
  } cases[] = {
      // a lead byte cut off at the end
      {"\x82\xA0\x82", "\xE3\x81\x82\xC2\x82", "\xE3\x81\x82\xE3\x83\xBB"},
      // undefined, then converted again
      {"\x85\x40\x82\xA0", "\xC2\x85@\xE3\x81\x82", "\xE3\x83\xBB\xE3\x81\x82"},
      {"\x82", "\xC2\x82", "\xE3\x83\xBB"},
  };
  for (const auto& c : cases) {
#ifdef _WIN32
    EXPECT_EQ(japanese.toUtf8(c.ansi), c.windowsUtf8) << c.ansi;
#else
    EXPECT_EQ(japanese.toUtf8(c.ansi), c.linuxUtf8) << c.ansi;
#endif
  }
}

TEST(AnsiCodePageTest, OneConverterServesSeveralThreads) {
  const AnsiCodePage western(1252);
  const AnsiCodePage japanese(932);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(western.toUtf8("\xE4"), "\xC3\xA4");
        EXPECT_EQ(japanese.toUtf8("\x82\xA0"), "\xE3\x81\x82");
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace
}  // namespace kandrel::platform
