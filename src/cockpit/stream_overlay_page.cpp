#include "cockpit/stream_overlay_page.h"

#include <stdexcept>

#include <boost/algorithm/string/join.hpp>

#include "cockpit/stream_overlay_options.h"
#include "cockpit/web_files.h"
#include "common/number_text.h"

namespace kandrel {

std::string streamOverlayAddress(std::uint16_t port) {
  return "http://127.0.0.1:" + std::to_string(port) + std::string(kStreamOverlayPath);
}

std::string streamOverlayPage(std::string_view query) {
  const StreamOverlayOptions options = streamOverlayOptionsOf(query);
  // Every part comes from the options' own names and a number: nothing of the query itself.
  const std::string shown = boost::algorithm::join(options.shown, " ");
  const std::string body =
      std::string("<body class=\"") +
      (options.layout == StreamOverlayOptions::Layout::bar ? "bar" : "box") +
      (options.style == StreamOverlayOptions::Style::dark ? " dark" : " light") +
      "\" data-show=\"" + shown + "\" data-scale=\"" + formatGeneral(options.scale, ".") + "\">";
  std::string page(findWebFile("/stream_overlay.html")->body);
  // The page marks the tag meant to be replaced, so its defaults may change freely.
  constexpr std::string_view marker = "<body data-options-from-address";
  const std::size_t start = page.find(marker);
  const std::size_t end = start == std::string::npos ? start : page.find('>', start);
  if (end == std::string::npos) {
    throw std::logic_error("stream_overlay.html has no body tag marked data-options-from-address");
  }
  page.replace(start, end + 1 - start, body);
  return page;
}

}  // namespace kandrel
