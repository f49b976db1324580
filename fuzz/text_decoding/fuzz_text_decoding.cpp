// Any bytes decode to lines of valid UTF-8, in whichever encoding they are taken.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/plain_lines.h"
#include "common/text_decoding.h"
#include "common/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : kandrel::decodeTextLines(bytes)) {
    if (!kandrel::isValidUtf8(line)) std::abort();
  }
  (void)kandrel::splitPlainLines(bytes);
  return 0;
}
