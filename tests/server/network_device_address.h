#pragma once

#include <cstdlib>
#include <optional>

#include <boost/asio/ip/address.hpp>

namespace kandrel::testing {

// The address of this computer that plays a device on the network, where the test runs in a
// network namespace of its own that has one: kandrel_add_network_device_test
// (cmake/KandrelTesting.cmake) names it in KANDREL_TEST_NETWORK_DEVICE.
inline std::optional<boost::asio::ip::address> networkDeviceAddress() {
  const char* address = std::getenv("KANDREL_TEST_NETWORK_DEVICE");
  if (!address || !*address) return std::nullopt;
  return boost::asio::ip::make_address(address);
}

}  // namespace kandrel::testing
