#pragma once

#include <boost/asio/ip/address.hpp>

#include "approval/remote_device_gate.h"

namespace kandrel {

// A connection's peer as the remote device gate judges it: the loopback range (127.0.0.0/8, ::1,
// and both as IPv4-mapped IPv6) is this computer; every other address, this computer's own
// network addresses among them, is a device on the network. An IPv4-mapped address is written as
// IPv4, so a device has one form whichever socket it came through.
DeviceAddress deviceAddressOf(const boost::asio::ip::address& peer);

}  // namespace kandrel
