#pragma once

// Linux only: reading the version resource of a Windows executable without the Windows API.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace kandrel::platform {

// Fills `out` with the bytes at `offset`; false when they are not all there.
using ByteReader = std::function<bool(std::uint64_t offset, std::span<std::byte> out)>;

// major, minor, release, build: the file version of the fixed version record.
using FixedFileVersion = std::array<std::uint16_t, 4>;

// Follows a PE file (32 or 64 bit) to its version resource (type 16, name 1, first language) and
// reads the file version from its fixed record. Every offset the file gives is checked before it
// is used and the walk has a fixed depth, so a damaged file gives nullopt, never a crash or a hang.
std::optional<FixedFileVersion> readPeFileVersion(const ByteReader& read);

}  // namespace kandrel::platform
