#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/file_version.h"

namespace kandrel::platform {

// Answers every file with the text a test set, and remembers which files were asked for.
class FakeFileVersion final : public FileVersion {
 public:
  void setVersionText(std::string text);
  std::vector<std::filesystem::path> askedFiles() const;

  std::string versionText(const std::filesystem::path& file) const override;

 private:
  mutable std::mutex lock_;
  std::string text_{kNoVersionText};
  mutable std::vector<std::filesystem::path> askedFiles_;
};

}  // namespace kandrel::platform
