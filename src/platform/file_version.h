#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kandrel::platform {

// What a file without a readable version record reports.
inline constexpr std::string_view kNoVersionText = "No version specification";

// Reads the fixed version record of a Windows executable.
class FileVersion {
 public:
  virtual ~FileVersion() = default;

  // The file version as "major.minor.release.build" (for example "2.3.4.0"), or
  // kNoVersionText when the file is missing or has no version record.
  virtual std::string versionText(const std::filesystem::path& file) const = 0;
};

// The system's reader: the version API on Windows; elsewhere the executable's version resource
// is read from the file directly.
class SystemFileVersion final : public FileVersion {
 public:
  std::string versionText(const std::filesystem::path& file) const override;
};

}  // namespace kandrel::platform
