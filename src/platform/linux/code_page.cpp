#include "platform/code_page.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <string>

#include "platform/linux/locale_code_page.h"
#include "platform/linux/locale_name.h"

namespace kandrel::platform {
namespace {

// The code point of the byte's own value (U+0000 to U+00FF) in UTF-8.
void appendByteAsCodePoint(std::string& out, unsigned char byte) {
  if (byte < 0x80) {
    out += static_cast<char>(byte);
    return;
  }
  out += static_cast<char>(0xC0 | (byte >> 6));
  out += static_cast<char>(0x80 | (byte & 0x3F));
}

bool isDoubleByteCodePage(int codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// An iconv descriptor that closes itself; iconv state is per descriptor, so each conversion
// opens its own and threads never share one.
class IconvHandle {
 public:
  explicit IconvHandle(int codePage)
      : handle_(iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str())) {}
  ~IconvHandle() {
    if (valid()) iconv_close(handle_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as iconv accepts; returns false at an undefined or incomplete sequence and
  // leaves `input` there.
  bool convert(std::string_view& input, std::string& out) {
    while (!input.empty()) {
      std::array<char, 256> buffer{};
      char* in = const_cast<char*>(input.data());  // iconv's signature; the input is not changed
      std::size_t inLeft = input.size();
      char* outPointer = buffer.data();
      std::size_t outLeft = buffer.size();
      const std::size_t result = iconv(handle_, &in, &inLeft, &outPointer, &outLeft);
      const int error = errno;
      out.append(buffer.data(), static_cast<std::size_t>(outPointer - buffer.data()));
      input.remove_prefix(input.size() - inLeft);
      if (result != static_cast<std::size_t>(-1)) return true;
      if (error != E2BIG) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        return false;
      }
    }
    return true;
  }

 private:
  iconv_t handle_;
};

}  // namespace

// Single-byte code pages become a table of 256 UTF-8 texts, built once; double-byte code pages
// are converted through iconv at each call.
struct AnsiCodePage::Converter {
  int codePage = 1252;
  bool doubleByte = false;
  std::array<std::string, 256> byteTexts;

  explicit Converter(int number) : codePage(number), doubleByte(isDoubleByteCodePage(number)) {
    IconvHandle iconv(codePage);
    for (unsigned value = 0; value < byteTexts.size(); ++value) {
      const auto byte = static_cast<unsigned char>(value);
      std::string text;
      std::string_view input(reinterpret_cast<const char*>(&byte), 1);
      const bool converted = value >= 0x80 && iconv.valid() && iconv.convert(input, text);
      if (!converted || text.empty()) {
        text.clear();
        appendByteAsCodePoint(text, byte);
      }
      byteTexts[value] = text;
    }
  }

  std::string convertDoubleByte(std::string_view input) const {
    IconvHandle iconv(codePage);
    std::string out;
    while (!input.empty()) {
      if (iconv.valid() && iconv.convert(input, out)) break;
      // Undefined or cut-off sequence: its first byte stands for itself, as Windows does it.
      appendByteAsCodePoint(out, static_cast<unsigned char>(input.front()));
      input.remove_prefix(1);
    }
    return out;
  }
};

AnsiCodePage::AnsiCodePage() : AnsiCodePage(codePageForLocale(userLocaleName("LC_CTYPE"))) {}

AnsiCodePage::AnsiCodePage(int codePage)
    : number_(codePage), converter_(std::make_shared<const Converter>(codePage)) {}

std::string AnsiCodePage::toUtf8(std::string_view text) const {
  if (converter_->doubleByte) return converter_->convertDoubleByte(text);
  std::string out;
  out.reserve(text.size());
  for (const char c : text) out += converter_->byteTexts[static_cast<unsigned char>(c)];
  return out;
}

}  // namespace kandrel::platform
