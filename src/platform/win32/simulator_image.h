#pragma once

#include <string>

#include "platform/win32/windows_api.h"

// How a process is known for the simulator on Windows. Shared by the simulator process service
// and the hotkey's focus rule.
namespace kandrel::platform {

// Equal without regard to case.
bool sameText(const std::wstring& text, const wchar_t* wanted);

// Whether the process runs an executable named Omsi.exe: a folder window titled "OMSI 2" or any
// other program's window of that title is not the simulator.
bool runsSimulatorImage(DWORD processId);

}  // namespace kandrel::platform
