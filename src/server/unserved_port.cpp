#include "server/unserved_port.h"

namespace kandrel {
namespace {

TextKey serviceText(PortRole role) {
  switch (role) {
    case PortRole::pluginFeed:
      return TextKey::pluginFeedService;
    case PortRole::toolFeed:
      return TextKey::toolFeedService;
    case PortRole::remoteDisplay:
      return TextKey::remoteDisplayService;
    case PortRole::browserCockpit:
      return TextKey::browserCockpitService;
  }
  return TextKey::pluginFeedService;
}

}  // namespace

void reportUnservedPort(const UnservedPort& unserved, const Language& language,
                        UserInterface& userInterface) {
  userInterface.post(
      [&language, &userInterface, port = unserved.port, service = serviceText(unserved.role)] {
        userInterface.showModalMessage(language.portUnavailableText(port, service));
      });
}

}  // namespace kandrel
