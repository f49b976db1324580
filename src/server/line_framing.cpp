/*
 * Cuts one line off a read buffer; the length counts the LF, so it must be at least 1.
 */
#include "server/line_framing.h"

namespace kandrel {

std::string takeLine(std::string& buffer, std::size_t lengthWithLf) {
  std::string line = buffer.substr(0, lengthWithLf - 1);
  buffer.erase(0, lengthWithLf);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace kandrel
