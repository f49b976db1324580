/*
 * Bundles the system-backed platform services for the engine context, which takes ownership of
 * them.
 */
#include "context/engine_context.h"

namespace kandrel {

PlatformServices makeSystemPlatformServices() {
  // The braces fill the members by position, so this order must match their declaration.
  return {platform::makeSystemSimulatorProcesses(),
          platform::makeSystemFirewall(),
          platform::makeSystemDesktop(),
          std::make_unique<platform::SystemFileVersion>(),
          platform::makeSystemGlobalHotkey(),
          platform::makeSystemHost(),
          platform::makeSystemScreenWatch(),
          platform::makeSystemNetworkInterfaces()};
}

}  // namespace kandrel
