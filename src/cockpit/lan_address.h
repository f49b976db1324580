#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kandrel {

// The local IPv4 address of the route to the internet: the one the system would send from
// towards a public address (nothing is sent). "127.0.0.1" without a network.
std::string internetRouteAddress();

// "http://<host>:<port>/", the address a driver types into the phone's browser.
std::string cockpitAddress(std::string_view host, std::uint16_t port);
// The address with the pairing code and the job's language code after '#': the page pairs at once
// and speaks the job's language from the start, and the code never travels in a request line.
std::string cockpitPairingLink(std::string_view host, std::uint16_t port, std::string_view code,
                               std::string_view languageCode);

}  // namespace kandrel
