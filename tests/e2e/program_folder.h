#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kandrel::e2e {

// A fresh temporary folder that plays the simulator's main folder; removed with its content at the
// end unless KANDREL_E2E_KEEP is set (for looking at what a failed run left).
class ProgramFolder {
 public:
  ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;
  ~ProgramFolder();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  bool has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
  // The file's lines (CR LF, LF or CR ends a line); nothing when it does not exist.
  std::optional<std::vector<std::string>> lines(const std::string& name) const;
  // Writes the lines with CR LF through a temporary file renamed into place, as the career
  // application does.
  void write(const std::string& name, const std::vector<std::string>& lines) const;

 private:
  std::filesystem::path path_;
};

}  // namespace kandrel::e2e
