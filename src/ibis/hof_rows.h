#pragma once

#include <string>

namespace kandrel {

// A destination (terminus) of the Hof file with the code the driver types into the IBIS device.
struct DestinationCodeRow {
  std::string code;
  std::string name;

  bool operator==(const DestinationCodeRow&) const = default;
};

// A trip of the Hof file; start and destination stay empty until a stop list fills them.
struct TripRow {
  std::string line;
  std::string route;
  std::string start;
  std::string destination;
  std::string destinationCode;

  bool operator==(const TripRow&) const = default;
};

}  // namespace kandrel
