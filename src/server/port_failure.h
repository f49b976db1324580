#pragma once

#include <exception>
#include <string>

namespace kandrel {

// Why a port could not be opened. The system's own words for it are not always there: Windows
// takes them from its message table, and Wine's lacks the socket errors ("Unknown error
// (10048)"). So the failures a driver meets are told by their portable condition.
struct PortFailure {
  enum class Kind { addressInUse, accessDenied, other };
  Kind kind = Kind::other;
  std::string reason;  // in plain English, for the log: "address already in use", say
};

// From what opening the port threw; a failure without an error code is told by its own text.
PortFailure portFailureOf(const std::exception& failure);

}  // namespace kandrel
