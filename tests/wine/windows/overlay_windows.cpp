/*
 * Looks up a process by its program's file name, lists that process's top-level windows and judges
 * window style bits. topLevelWindowsOf hands the address of a WindowSearch through EnumWindows to
 * collectWindowOf, which adds one entry per matching window. The style functions take plain
 * values, so they work on the styles of a listed window without asking the system again.
 */
#include "overlay_windows.h"

#include <tlhelp32.h>

#include <iterator>

#include "platform/win32/scoped_handle.h"
#include "platform/win32/wide_text.h"

namespace kandrel::testing {
namespace {

struct WindowSearch {
  DWORD processId;
  std::vector<TopLevelWindow> found;
  // Counts the windows of every process, not just the matches, so places from different processes
  // can be compared.
  int seen = 0;
};

// Reads a window's title or class name through the given call.
template <class Read>
std::string textOf(HWND window, Read read) {
  // Holds 255 characters and the terminator; longer text is cut.
  wchar_t text[256] = {};
  const int length = read(window, text, static_cast<int>(std::size(text)));
  return platform::utf8FromWide(
      std::wstring_view(text, length > 0 ? static_cast<std::size_t>(length) : 0));
}

BOOL CALLBACK collectWindowOf(HWND window, LPARAM searchAddress) {
  auto& search = *reinterpret_cast<WindowSearch*>(searchAddress);
  // EnumWindows goes from the top of the screen's order down.
  const int place = search.seen++;
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // TRUE keeps the enumeration going; FALSE would end it at the first foreign window.
  if (owner != search.processId) return TRUE;
  TopLevelWindow found;
  found.handle = window;
  found.title = textOf(window, GetWindowTextW);
  found.className = textOf(window, GetClassNameW);
  found.visible = IsWindowVisible(window) != FALSE;
  found.style = GetWindowLongPtrW(window, GWL_STYLE);
  found.extendedStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
  GetWindowRect(window, &found.frame);
  found.stackPlace = place;
  search.found.push_back(std::move(found));
  return TRUE;
}

}  // namespace

std::optional<std::uint32_t> processRunning(const std::wstring& programFileName) {
  const platform::ScopedHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return std::nullopt;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    // -1 marks null-terminated strings and TRUE ignores case; with several instances the first one
    // listed wins.
    if (CompareStringOrdinal(entry.szExeFile, -1, programFileName.c_str(), -1, TRUE) == CSTR_EQUAL)
      return entry.th32ProcessID;
  }
  return std::nullopt;
}

std::vector<TopLevelWindow> topLevelWindowsOf(std::uint32_t processId) {
  WindowSearch search{processId, {}};
  EnumWindows(collectWindowOf, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask keeps
// a window with only a border from counting as titled.
bool hasTitleBar(LONG_PTR style) { return (style & WS_CAPTION) == WS_CAPTION; }

std::vector<std::string> missingOverlayStyles(LONG_PTR extendedStyle) {
  struct NamedStyle {
    LONG_PTR style;
    const char* name;
  };
  static constexpr NamedStyle kOverlayStyles[] = {{WS_EX_TOPMOST, "WS_EX_TOPMOST"},
                                                  {WS_EX_LAYERED, "WS_EX_LAYERED"},
                                                  {WS_EX_TOOLWINDOW, "WS_EX_TOOLWINDOW"}};
  std::vector<std::string> missing;
  for (const auto& [style, name] : kOverlayStyles) {
    // The names come out in table order: WS_EX_LAYERED alone gives WS_EX_TOPMOST, then
    // WS_EX_TOOLWINDOW.
    if ((extendedStyle & style) == 0) missing.emplace_back(name);
  }
  return missing;
}

}  // namespace kandrel::testing
