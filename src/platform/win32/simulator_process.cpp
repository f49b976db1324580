// Windows backend of the simulator process service: window search, process handles and the
// process memory calls of kernel32.
#include "platform/simulator_process.h"

#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/last_error.h"
#include "platform/win32/main_module.h"
#include "platform/win32/scoped_handle.h"
#include "platform/win32/simulator_image.h"
#include "platform/win32/windows_api.h"

namespace kandrel::platform {
namespace {

constexpr DWORD kMemoryAccess = PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE;  // 0x38
constexpr DWORD kModuleListAccess = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;            // 0x410

ScopedHandle openProcess(DWORD access, SimulatorProcessId processId) {
  return ScopedHandle(OpenProcess(access, FALSE, processId));
}

// Our handles remain valid after the simulator ends, so a failing call alone does not tell why
// it failed; the process's exit code does.
bool hasEnded(SimulatorProcessId processId) {
  const ScopedHandle query = openProcess(PROCESS_QUERY_LIMITED_INFORMATION, processId);
  if (!query) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process any more
  DWORD exitCode = 0;
  return GetExitCodeProcess(query.get(), &exitCode) && exitCode != STILL_ACTIVE;
}

std::error_code simulatorError(const std::error_code& systemError, SimulatorProcessId processId) {
  if (hasEnded(processId)) return SimulatorError::processGone;
  if (systemError.value() == ERROR_ACCESS_DENIED) return SimulatorError::accessDenied;
  return SimulatorError::failed;
}

// A handle we hold has the rights it needs; a transfer it refuses hit a page that is unmapped or
// protected, whatever error the system names for that.
std::error_code transferError(SimulatorProcessId processId) {
  return hasEnded(processId) ? SimulatorError::processGone : SimulatorError::failed;
}

void* addressOf(SimulatorAddress address) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
}

// Window titles and class names are compared as the system's window search does: case ignored.
std::wstring windowTitle(HWND window) {
  wchar_t title[256] = {};
  const int length = GetWindowTextW(window, title, static_cast<int>(std::size(title)));
  return std::wstring(title, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::wstring windowClass(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
  return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

DWORD ownerOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

BOOL CALLBACK collectWindow(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

std::vector<HWND> topLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows(collectWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

class Win32SimulatorProcess final : public SimulatorProcess {
 public:
  Win32SimulatorProcess(SimulatorProcessId processId, ScopedHandle handle)
      : processId_(processId), handle_(std::move(handle)) {}

  SimulatorProcessId processId() const override { return processId_; }

  std::error_code moduleBase(SimulatorAddress& base) override {
    const ScopedHandle lister = openProcess(kModuleListAccess, processId_);
    if (!lister) return simulatorError(lastError(), processId_);
    std::uintptr_t found = 0;
    if (const std::error_code error = mainModuleBase(lister.get(), found))
      return simulatorError(error, processId_);
    // The simulator is a 32-bit program; an image above 4 GiB is not one we can address.
    if (found > 0xFFFFFFFFu) return SimulatorError::failed;
    base = static_cast<SimulatorAddress>(found);
    return {};
  }

  std::error_code read(SimulatorAddress address, std::span<std::byte> destination) override {
    SIZE_T transferred = 0;
    if (ReadProcessMemory(handle_.get(), addressOf(address), destination.data(), destination.size(),
                          &transferred) &&
        transferred == destination.size()) {
      return {};
    }
    return transferError(processId_);
  }

  std::error_code write(SimulatorAddress address, std::span<const std::byte> source) override {
    SIZE_T transferred = 0;
    if (WriteProcessMemory(handle_.get(), addressOf(address), source.data(), source.size(),
                           &transferred) &&
        transferred == source.size()) {
      return {};
    }
    return transferError(processId_);
  }

  std::error_code build(SimulatorBuild& build) override {
    if (hasEnded(processId_)) return SimulatorError::processGone;
    build = SimulatorBuild::notYetKnown;
    for (const HWND window : topLevelWindows()) {
      if (ownerOf(window) != processId_ || !sameText(windowClass(window), L"TForm_main")) continue;
      build = sameText(windowTitle(window), L"OMSI 2.3.004") ? SimulatorBuild::supported
                                                             : SimulatorBuild::other;
      if (build == SimulatorBuild::supported) break;
    }
    return {};
  }

 private:
  const SimulatorProcessId processId_;
  const ScopedHandle handle_;
};

// Runs the program with the command line and waits for it to end; the outcome is not needed.
void runAndWait(const std::wstring& program, std::wstring commandLine) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started)) {
    return;
  }
  const ScopedHandle process(started.hProcess);
  const ScopedHandle thread(started.hThread);
  WaitForSingleObject(process.get(), INFINITE);
}

std::wstring systemProgram(const wchar_t* fileName) {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return fileName;
  return std::wstring(folder, length) + L"\\" + fileName;
}

class Win32SimulatorProcesses final : public SimulatorProcesses {
 public:
  std::optional<SimulatorProcessId> findSimulator() override {
    for (const HWND window : topLevelWindows()) {
      // Our own windows are never the simulator's, and reading their titles would send a message
      // to the user-interface thread, which may be waiting for this one to end.
      const DWORD processId = ownerOf(window);
      if (processId == 0 || processId == GetCurrentProcessId()) continue;
      if (sameText(windowTitle(window), L"Omsi 2") && runsSimulatorImage(processId))
        return processId;
    }
    return std::nullopt;
  }

  OpenedSimulator openSimulator(SimulatorProcessId processId) override {
    ScopedHandle handle = openProcess(kMemoryAccess, processId);
    if (!handle) {
      const std::error_code error = lastError();
      if (error.value() == ERROR_ACCESS_DENIED) return {nullptr, SimulatorError::accessDenied};
      if (error.value() == ERROR_INVALID_PARAMETER) return {nullptr, SimulatorError::processGone};
      return {nullptr, SimulatorError::failed};
    }
    return {std::make_unique<Win32SimulatorProcess>(processId, std::move(handle)), {}};
  }

  void killSimulator() override {
    // The program is named by its full path, so no search path decides which taskkill runs.
    runAndWait(systemProgram(L"taskkill.exe"), L"taskkill /f /im OMSI.exe");
  }

  void focusSimulatorWindow() override {
    const HWND window = FindWindowA("TForm_main", "OMSI 2.3.004");
    if (window != nullptr) SetForegroundWindow(window);
  }
};

}  // namespace

std::unique_ptr<SimulatorProcesses> makeSystemSimulatorProcesses() {
  return std::make_unique<Win32SimulatorProcesses>();
}

}  // namespace kandrel::platform
