/*
 * Builds the overlay's address and its page: the query becomes options, the options become a body
 * tag, and that tag replaces the plain one in a copy of the stored page.
 */
#include "cockpit/overlay_page.h"

#include <boost/algorithm/string/join.hpp>

#include "cockpit/overlay_options.h"
#include "cockpit/web_files.h"
#include "common/number_text.h"

namespace kandrel {

std::string overlayAddress(std::uint16_t port) {
  return "http://127.0.0.1:" + std::to_string(port) + std::string(kOverlayPath);
}

std::string overlayPage(std::string_view query) {
  const OverlayOptions options = overlayOptionsOf(query);
  // Every part comes from the options' own names and a number: nothing of the query itself.
  const std::string shown = boost::algorithm::join(options.shown, " ");
  const std::string body = std::string("<body class=\"") +
                           (options.layout == OverlayOptions::Layout::bar ? "bar" : "box") +
                           (options.style == OverlayOptions::Style::dark ? " dark" : " light") +
                           "\" data-show=\"" + shown + "\" data-scale=\"" +
                           formatGeneral(options.scale, ".") + "\">";
  std::string page(findWebFile("/overlay.html")->body);
  const std::string_view plainBody = "<body class=\"box light\">";
  // The stored page must contain plainBody letter for letter. Otherwise find returns npos and
  // replace throws std::out_of_range, so a change to the tag belongs in both places.
  page.replace(page.find(plainBody), plainBody.size(), body);
  return page;
}

}  // namespace kandrel
