/*
 * Reads the version resource of a file and formats its fixed file version as four dotted numbers.
 * A step that fails, be it a missing resource or a block too short, ends in kNoVersionText.
 */
#include "platform/file_version.h"

#include <vector>

#include "platform/win32/windows_api.h"

namespace kandrel::platform {
namespace {

// The high and low words of both halves, as "major.minor.release.build".
std::string versionNumbers(DWORD mostSignificant, DWORD leastSignificant) {
  return std::to_string(mostSignificant >> 16) + "." + std::to_string(mostSignificant & 0xFFFFu) +
         "." + std::to_string(leastSignificant >> 16) + "." +
         std::to_string(leastSignificant & 0xFFFFu);
}

}  // namespace

std::string SystemFileVersion::versionText(const std::filesystem::path& file) const {
  const std::wstring name = file.wstring();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
  if (size == 0) return std::string(kNoVersionText);

  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(name.c_str(), 0, size, block.data())) return std::string(kNoVersionText);

  // The query sets value to an address inside block, so block has to outlive every use of it.
  LPVOID value = nullptr;
  UINT valueSize = 0;
  if (!VerQueryValueW(block.data(), L"\\", &value, &valueSize) || value == nullptr ||
      valueSize < sizeof(VS_FIXEDFILEINFO)) {
    return std::string(kNoVersionText);
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  return versionNumbers(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
}

}  // namespace kandrel::platform
