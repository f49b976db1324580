/*
 * Appends each request to a list in call order; nothing is launched.
 */
#include "platform/fake/fake_desktop.h"

namespace kandrel::platform {

void FakeDesktop::openDocument(const std::filesystem::path& document, NativeWindow owner) {
  opened_.push_back({document, owner});
}

}  // namespace kandrel::platform
