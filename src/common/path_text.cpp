/*
 * Copies a path's UTF-8 form into a plain std::string.
 */
#include "common/path_text.h"

namespace kandrel {

std::string pathText(const std::filesystem::path& path) {
  const auto utf8 = path.u8string();
  // Since C++20 u8string gives char8_t, which needs this element-wise copy.
  return {utf8.begin(), utf8.end()};
}

}  // namespace kandrel
