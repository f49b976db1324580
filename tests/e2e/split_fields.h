#pragma once

#include <string>
#include <vector>

namespace kandrel::e2e {

// The fields of a line split at every occurrence of the separator; a line without one is one field.
inline std::vector<std::string> splitFields(const std::string& line, const std::string& separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (auto found = line.find(separator); found != std::string::npos;
       found = line.find(separator, start)) {
    fields.push_back(line.substr(start, found - start));
    start = found + separator.size();
  }
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace kandrel::e2e
