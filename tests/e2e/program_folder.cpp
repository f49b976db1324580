/*
 * Creates a uniquely named directory under TMPDIR, or under /tmp when that is unset, and reads and
 * writes line files inside it.
 */
#include "e2e/program_folder.h"

#include <cstdlib>
#include <stdexcept>

#include "exchange_files.h"

namespace kandrel::e2e {

ProgramFolder::ProgramFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/kandrel-e2e-XXXXXX";
  // mkdtemp overwrites the six X in place, so pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  path_ = pattern;
}

ProgramFolder::~ProgramFolder() {
  if (std::getenv("KANDREL_E2E_KEEP") != nullptr) return;
  // The overload with an error code does not throw for file system errors, which would end the
  // program in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::optional<std::vector<std::string>> ProgramFolder::lines(const std::string& name) const {
  const auto content = tools::readWholeFile(path_ / name);
  if (!content) return std::nullopt;
  return tools::splitLines(*content);
}

void ProgramFolder::write(const std::string& name, const std::vector<std::string>& lines) const {
  tools::writeLinesAtomically(path_ / name, lines);
}

}  // namespace kandrel::e2e
