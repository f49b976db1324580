/*
 * Opens the executable as a binary stream and lets readPeFileVersion fetch bytes at offsets it
 * chooses; a file that cannot be opened and one without a version give the same text.
 */
#include "platform/file_version.h"

#include <fstream>

#include "platform/linux/pe_version_resource.h"

namespace kandrel::platform {

std::string SystemFileVersion::versionText(const std::filesystem::path& file) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::string(kNoVersionText);

  const ByteReader readFile = [&in](std::uint64_t offset, std::span<std::byte> out) {
    // An earlier short read leaves the stream in a failed state, in which seekg would refuse to
    // move.
    in.clear();
    if (!in.seekg(static_cast<std::streamoff>(offset))) return false;
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A read cut off by the end of the file counts as a failure, even if some bytes arrived.
    return in.gcount() == static_cast<std::streamsize>(out.size());
  };
  const auto version = readPeFileVersion(readFile);
  if (!version) return std::string(kNoVersionText);
  return std::to_string((*version)[0]) + "." + std::to_string((*version)[1]) + "." +
         std::to_string((*version)[2]) + "." + std::to_string((*version)[3]);
}

}  // namespace kandrel::platform
