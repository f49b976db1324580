/*
 * Recognises a process by the file name at the end of its executable's path, ignoring case. A
 * process that cannot be opened or queried counts as no match.
 */
#include "platform/win32/simulator_image.h"

#include "platform/win32/scoped_handle.h"

namespace kandrel::platform {

bool sameText(const std::wstring& text, const wchar_t* wanted) {
  return CompareStringOrdinal(text.c_str(), static_cast<int>(text.size()), wanted, -1, TRUE) ==
         CSTR_EQUAL;
}

bool runsSimulatorImage(DWORD processId) {
  const ScopedHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return false;
  std::wstring path(MAX_PATH * 4, L'\0');
  // Goes in as the buffer's capacity and comes back as the path's length without the terminator.
  DWORD length = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) return false;
  path.resize(length);
  const auto slash = path.find_last_of(L"\\/");
  return sameText(slash == std::wstring::npos ? path : path.substr(slash + 1), L"Omsi.exe");
}

}  // namespace kandrel::platform
