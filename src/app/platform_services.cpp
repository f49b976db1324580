#include "app/engine_context.h"

namespace kandrel {

PlatformServices makeSystemPlatformServices() {
  return {platform::makeSystemSimulatorProcesses(), platform::makeSystemFirewall(),
          platform::makeSystemDesktop()};
}

}  // namespace kandrel
