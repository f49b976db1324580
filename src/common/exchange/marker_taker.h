#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace kandrel::exchange {

// Takes the career application's markers and request files from the program folder, each once per
// appearance: a taken file is deleted. One that cannot be deleted (read-only, held open by another
// program) counts once, is reported once, and is not taken again until it has been gone, so a
// stuck "closenow" cannot end every simulator started after it. Used on one thread only.
class MarkerTaker {
 public:
  // Reports a file that cannot be deleted, by its full path.
  using Report = std::function<void(const std::filesystem::path& file)>;
  // Deletes a file; false when it is still there.
  using Remove = std::function<bool(const std::filesystem::path& file)>;

  explicit MarkerTaker(std::filesystem::path programDir, Report reportStuck,
                       Remove remove = removeFile);

  // True when the marker newly appeared.
  bool take(std::string_view name);

  // The bytes of a request file that newly appeared. One that cannot be read now is left for the
  // next call.
  std::optional<std::string> takeFile(std::string_view name);

  static bool removeFile(const std::filesystem::path& file);

 private:
  // False when the file is absent or is the stuck copy already taken.
  bool isNew(std::string_view name, const std::filesystem::path& file);
  void consume(std::string_view name, const std::filesystem::path& file);

  const std::filesystem::path programDir_;
  const Report reportStuck_;
  const Remove remove_;
  std::set<std::string, std::less<>> stuck_;
};

}  // namespace kandrel::exchange
