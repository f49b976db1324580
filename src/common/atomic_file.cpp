/*
 * Gathers the whole content in memory, writes it to a randomly named temporary beside the target,
 * then has the platform layer put that in the target's place. A failure in either step removes the
 * temporary and reaches the caller as an exception.
 */
#include "common/atomic_file.h"

#include <fstream>
#include <random>
#include <string_view>
#include <system_error>

#include "platform/file_replace.h"

namespace kandrel {
namespace {

// For "tank.cfg" this gives ".tank.cfg.", two random numbers and ".tmp". It stays in the target's
// folder because a rename cannot be atomic across file systems.
std::filesystem::path temporarySibling(const std::filesystem::path& file) {
  // Random, so that two writers of the same file never share a temporary.
  std::random_device random;
  std::string name = file.filename().string();
  name.insert(0, 1, '.');
  name.append(".").append(std::to_string(random())).append(std::to_string(random())).append(".tmp");
  std::filesystem::path temporary = file;
  temporary.replace_filename(name);
  return temporary;
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  if (stream) stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a full disk may show only here; the check below must follow it,
  // before the target is replaced.
  if (stream) stream.close();
  if (!stream) {
    throw std::system_error(std::make_error_code(std::errc::io_error),
                            "cannot write " + file.string());
  }
}

void replaceAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path temporary = temporarySibling(file);
  try {
    writeBytes(temporary, bytes);
    if (const std::error_code error = platform::replaceFile(temporary, file)) {
      throw std::system_error(error, "cannot replace " + file.string());
    }
  } catch (...) {
    // With an error_code the removal does not throw, so the original error is the one passed on.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw;
  }
}

}  // namespace

void writeLinesAtomically(const std::filesystem::path& file,
                          const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes.append(line).append("\r\n");
  replaceAtomically(file, bytes);
}

void writeMarkerFile(const std::filesystem::path& file) { replaceAtomically(file, {}); }

}  // namespace kandrel
