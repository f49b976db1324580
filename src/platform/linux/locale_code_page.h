#pragma once

// Linux only: which Windows code page goes with a POSIX locale name.

#include <string>

namespace kandrel::platform {

// The ANSI code page Wine chooses for a locale such as "de_DE.UTF-8" or "sr_RS@latin":
// 1252 for Western languages and for "C", "POSIX" or an empty name.
int codePageForLocale(const std::string& localeName);

}  // namespace kandrel::platform
