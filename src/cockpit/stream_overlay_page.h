#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kandrel {

inline constexpr std::string_view kStreamOverlayPath = "/overlay";
// The overlay's live socket: the values as the cockpit's, never a command. From this computer it
// needs no pairing.
inline constexpr std::string_view kStreamOverlayLivePath = "/overlay/live";

// "http://127.0.0.1:<port>/overlay", where the broadcasting software on this computer finds the
// overlay without a pairing.
std::string streamOverlayAddress(std::uint16_t port);

// The overlay page for the query of its address: the page's body carries the chosen layout and
// text style as classes and the shown values and the scale as data, which its script reads.
std::string streamOverlayPage(std::string_view query);

}  // namespace kandrel
