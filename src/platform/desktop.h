#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

// The desktop as a service: hand a document to the application the user chose for its type.
namespace kandrel::platform {

// A native window handle (Windows: HWND; elsewhere unused), 0 for none.
using NativeWindow = std::uintptr_t;

class Desktop {
 public:
  virtual ~Desktop() = default;

  // Opens the document with the system's default application in a normally shown window, owned
  // by `owner` where the system has such a notion. Returns at once without waiting for the
  // application; whether it managed to open the document is not reported.
  // The path is always passed as one argument, never through a shell command line.
  // Windows: ShellExecuteW with the "open" verb and SW_SHOWNORMAL.
  // Linux: xdg-open with the absolute path as its only argument, started without a shell and
  // reaped, so no zombie is left behind.
  virtual void openDocument(const std::filesystem::path& document, NativeWindow owner) = 0;
};

// The backend of the system Kandrel runs on (platform/win32 or platform/linux).
std::unique_ptr<Desktop> makeSystemDesktop();

}  // namespace kandrel::platform
