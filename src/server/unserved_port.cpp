/*
 * Turns a port that could not be opened into a message for the driver. The role is mapped to a
 * language key at once, while the texts themselves are looked up when the posted task runs.
 */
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
  // Reached only by a value outside the enumerators; without it the function could end with no
  // return value.
  return TextKey::pluginFeedService;
}

// A failure the language table names in the driver's language; any other is told in the
// system's words.
std::string reasonText(const PortFailure& failure, const Language& language) {
  switch (failure.kind) {
    case PortFailure::Kind::addressInUse:
      return language.text(TextKey::portInUse);
    case PortFailure::Kind::accessDenied:
      return language.text(TextKey::portAccessDenied);
    case PortFailure::Kind::other:
      break;
  }
  return failure.reason;
}

}  // namespace

void reportUnservedPort(const UnservedPort& unserved, const Language& language,
                        UserInterface& userInterface) {
  // Port, key and failure are copied because the task may run after the caller's object is gone;
  // language and userInterface are references and must still exist then.
  userInterface.post([&language, &userInterface, port = unserved.port,
                      service = serviceText(unserved.role), failure = unserved.failure] {
    userInterface.showModalMessage(
        language.portUnavailableText(port, service, reasonText(failure, language)));
  });
}

}  // namespace kandrel
