#pragma once

#include <cstdint>
#include <string>

#include "common/user_interface.h"
#include "i18n/language.h"
#include "server/port_failure.h"

namespace kandrel {

// What a port serves, named to the driver when it cannot be opened.
enum class PortRole { pluginFeed, toolFeed, remoteDisplay, browserCockpit };

// A port its server could not listen on: that service is missing for the run, the others go on.
struct UnservedPort {
  PortRole role;
  std::uint16_t port;
  PortFailure failure;
};

// Tells the driver once, in the language of the moment it is shown, which port could not be
// opened, why, and what does not work without it. The message waits on the user-interface thread
// until the start-up is done, so it follows the job's language and holds up nothing.
void reportUnservedPort(const UnservedPort& unserved, const Language& language,
                        UserInterface& userInterface);

}  // namespace kandrel
