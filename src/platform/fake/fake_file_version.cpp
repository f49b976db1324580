/*
 * One lock guards both the answer text and the list of asked files, so a test can use them while
 * another thread asks.
 */
#include "platform/fake/fake_file_version.h"

namespace kandrel::platform {

void FakeFileVersion::setVersionText(std::string text) {
  std::scoped_lock guard(lock_);
  text_ = std::move(text);
}

std::vector<std::filesystem::path> FakeFileVersion::askedFiles() const {
  std::scoped_lock guard(lock_);
  return askedFiles_;
}

std::string FakeFileVersion::versionText(const std::filesystem::path& file) const {
  std::scoped_lock guard(lock_);
  // Repeated questions for one file are recorded each time.
  askedFiles_.push_back(file);
  return text_;
}

}  // namespace kandrel::platform
