#include "platform/desktop.h"

#include "platform/win32/windows_api.h"
// Win32 headers that need <windows.h> first.
#include <shellapi.h>

namespace kandrel::platform {
namespace {

class Win32Desktop final : public Desktop {
 public:
  void openDocument(const std::filesystem::path& document, NativeWindow owner) override {
    // The path is the document itself, not a command line: ShellExecute starts the program the
    // user chose for its type and hands the path over as one argument.
    ShellExecuteW(reinterpret_cast<HWND>(owner), L"open", document.c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
  }
};

}  // namespace

std::unique_ptr<Desktop> makeSystemDesktop() { return std::make_unique<Win32Desktop>(); }

}  // namespace kandrel::platform
