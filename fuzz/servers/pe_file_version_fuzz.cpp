// The Linux reader of version records over any bytes as a file: it answers or declines, and
// never reads outside the bytes it was given.
#include <cstring>

#include "platform/linux/pe_version_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kandrel::platform::ByteReader fromMemory = [&](std::uint64_t offset,
                                                       std::span<std::byte> out) {
    if (offset > size || out.size() > size - offset) return false;
    if (!out.empty()) std::memcpy(out.data(), data + offset, out.size());
    return true;
  };
  (void)kandrel::platform::readPeFileVersion(fromMemory);
  return 0;
}
