#include "server/port_failure.h"

#include <boost/system/error_code.hpp>
#include <boost/system/system_error.hpp>

namespace kandrel {

PortFailure portFailureOf(const std::exception& failure) {
  using Kind = PortFailure::Kind;
  const auto* systemFailure = dynamic_cast<const boost::system::system_error*>(&failure);
  if (systemFailure == nullptr) return {Kind::other, failure.what()};
  const boost::system::error_code& error = systemFailure->code();
  if (error == boost::system::errc::address_in_use) {
    return {Kind::addressInUse, "address already in use"};
  }
  // Windows refuses this way a port that another socket holds for its exclusive use (another
  // Kandrel, say) or that the system keeps for itself (an excluded port range).
  if (error == boost::system::errc::permission_denied) return {Kind::accessDenied, "access denied"};
  return {Kind::other, error.message()};
}

}  // namespace kandrel
