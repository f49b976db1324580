#pragma once

#include <vector>

#include "platform/network_interfaces.h"

namespace kandrel::platform {

// The interfaces a test lists; it may change them between two looks.
class FakeNetworkInterfaces final : public NetworkInterfaces {
 public:
  explicit FakeNetworkInterfaces(std::vector<InterfaceAddress> initial = {})
      : listed(std::move(initial)) {}

  std::vector<InterfaceAddress> addresses() const override { return listed; }

  std::vector<InterfaceAddress> listed;
};

}  // namespace kandrel::platform
