#pragma once

#include <string>

namespace kandrel::platform {

// The decimal separator of the user's locale as UTF-8 (usually "." or ","). On Windows from the
// user's regional settings; elsewhere from LC_ALL, LC_NUMERIC or LANG (the process locale is never
// changed). "." when nothing better is known.
std::string userDecimalSeparator();

}  // namespace kandrel::platform
