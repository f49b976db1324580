/*
 * Judges a single line of text by its shape alone, keeping no state between calls. Two independent
 * tests run, one for a request line and one for a known header name, and either is enough.
 */
#include "server/web_request_line.h"

#include <array>

#include "common/text_case.h"

namespace kandrel {
namespace {

// The headers a browser puts on every request, a form's, a fetch's and an image's alike.
constexpr std::array<std::string_view, 12> kBrowserHeaders{
    "host",   "origin",     "referer",      "user-agent",     "accept",         "accept-language",
    "cookie", "connection", "content-type", "content-length", "sec-fetch-mode", "upgrade"};

bool isToken(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    // Digits are refused, so a first word such as "47" rules out a request line.
    if (!letter && c != '-' && c != '_') return false;
  }
  return true;
}

bool isRequestLine(std::string_view line) {
  // METHOD SP target SP HTTP/x
  const std::size_t firstSpace = line.find(' ');
  if (firstSpace == std::string_view::npos || !isToken(line.substr(0, firstSpace))) return false;
  const std::size_t lastSpace = line.rfind(' ');
  // With a single space both searches find the same one, so "GET HTTP/1.1" has no target and
  // fails.
  if (lastSpace <= firstSpace) return false;
  const std::string_view version = line.substr(lastSpace + 1);
  // The size test must come first, as it makes index 5 readable; in "HTTP/1.1" that is the "1".
  return version.size() > 5 && version.starts_with("HTTP/") && version[5] >= '0' &&
         version[5] <= '9';
}

bool isBrowserHeader(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  // The table is lower case and compared exactly, so the name is folded first.
  const std::string name = foldCase(line.substr(0, colon));
  for (const std::string_view header : kBrowserHeaders) {
    if (name == header) return true;
  }
  return false;
}

}  // namespace

bool looksLikeWebRequest(std::string_view line) {
  return isRequestLine(line) || isBrowserHeader(line);
}

}  // namespace kandrel
