#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kandrel {

// Separator of the plugin's fields, of its reply and of the tool feed's position reply.
inline constexpr std::string_view kFieldSeparator = "#####";

// Splits a line on "#####": each part before a separator is a field, what is left at the end is the
// last field. A line without a separator is one field, an empty line one empty field, and a line
// ending in "#####" ends with an empty field. The views point into `line`.
std::vector<std::string_view> splitFields(std::string_view line);

std::string joinFields(std::span<const std::string> fields, std::string_view separator);

}  // namespace kandrel
