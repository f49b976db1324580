/*
 * Converts between a separated line and its fields; joining split fields with the same separator
 * restores the line.
 */
#include "server/field_list.h"

namespace kandrel {

std::vector<std::string_view> splitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (auto at = line.find(kFieldSeparator); at != std::string_view::npos;
       at = line.find(kFieldSeparator)) {
    fields.push_back(line.substr(0, at));
    // The search restarts right after the separator, so "a######b" gives "a" and "#b".
    line.remove_prefix(at + kFieldSeparator.size());
  }
  fields.push_back(line);
  return fields;
}

std::string joinFields(std::span<const std::string> fields, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) joined.append(separator);
    joined.append(fields[i]);
  }
  return joined;
}

}  // namespace kandrel
