#include "platform/desktop.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kandrel::platform {
namespace {

// Looked up before forking, so the child only calls async-signal-safe functions.
std::optional<std::filesystem::path> findInSearchPath(std::string_view program) {
  const char* searchPath = std::getenv("PATH");
  if (searchPath == nullptr) return std::nullopt;
  std::string_view folders = searchPath;
  while (!folders.empty()) {
    const auto end = folders.find(':');
    const auto folder = folders.substr(0, end);
    folders = end == std::string_view::npos ? std::string_view{} : folders.substr(end + 1);
    if (folder.empty()) continue;
    auto candidate = std::filesystem::path(folder) / program;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

class LinuxDesktop final : public Desktop {
 public:
  void openDocument(const std::filesystem::path& document, NativeWindow /*owner*/) override {
    const auto opener = findInSearchPath("xdg-open");
    if (!opener) return;
    // Absolute, so a document name can never be taken for an option of xdg-open.
    std::error_code error;
    const auto absolute = std::filesystem::absolute(document, error);
    if (error) return;
    const std::string openerText = opener->string();
    const std::string documentText = absolute.string();
    char* const arguments[] = {const_cast<char*>(openerText.c_str()),
                               const_cast<char*>(documentText.c_str()), nullptr};

    // Fork twice: the grandchild runs xdg-open and is adopted by init, the child ends at once
    // and is reaped here, so the caller never waits for the application.
    const pid_t child = ::fork();
    if (child < 0) return;
    if (child == 0) {
      const pid_t grandchild = ::fork();
      if (grandchild == 0) {
        ::execv(arguments[0], arguments);
        ::_exit(127);
      }
      ::_exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
};

}  // namespace

std::unique_ptr<Desktop> makeSystemDesktop() { return std::make_unique<LinuxDesktop>(); }

}  // namespace kandrel::platform
