#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace kandrel {

// The language table's one placeholder style: "%1", "%2", ... stand for the values in that order,
// so that each language may place them where its word order wants them. Replaced in one pass: a
// value that itself holds "%2" is shown as it is. A placeholder without a value stays as written.
std::string fillPlaceholders(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace kandrel
