#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "common/file_bytes.h"

namespace kandrel::testing {

// A fresh folder below the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("kandrel-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Names are UTF-8, as written in the tests' sources; Windows would read a plain string in its
  // ANSI code page.
  std::filesystem::path file(std::string_view name) const {
    return path_ / std::u8string(name.begin(), name.end());
  }

  void write(std::string_view name, std::string_view bytes) const {
    std::ofstream stream(file(name), std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string read(std::string_view name) const {
    return readFileBytes(file(name)).value_or(std::string());
  }

  bool exists(std::string_view name) const { return std::filesystem::exists(file(name)); }

  // A marker the program cannot delete, whoever runs the tests (root deletes read-only files): a
  // folder of the marker's name with a file in it. remove() takes it away.
  void writeUndeletableMarker(std::string_view name) const {
    std::filesystem::create_directories(file(name));
    std::ofstream(file(name) / "held") << "held";
  }
  void remove(std::string_view name) const { std::filesystem::remove_all(file(name)); }

  // Every entry of the folder, for checks that nothing stray was left behind.
  std::size_t entryCount() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_),
                                                  std::filesystem::directory_iterator()));
  }

 private:
  std::filesystem::path path_;
};

}  // namespace kandrel::testing
