#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <type_traits>

// The simulator's process as a service: find it, open it, read and write its memory, end it and
// bring its window to the front. The simulator is a 32-bit program, so every address inside it
// is 32 bits wide, whatever the bitness of Kandrel itself.
namespace kandrel::platform {

using SimulatorAddress = std::uint32_t;
using SimulatorProcessId = std::uint32_t;

// Why a call on the simulator failed. Backends report these (not raw system codes), so the
// reader can tell a simulator that has ended from one that merely refused a single access.
enum class SimulatorError {
  accessDenied = 1,  // the system refused to open or touch the process
  processGone,       // the process has ended (or never existed)
  failed,            // anything else: unmapped address, short transfer, missing library
};

// The simulator build a process shows itself to be. Kandrel's memory map fits build 2.3.004 only,
// so nothing is written into a process before it has shown that build.
enum class SimulatorBuild {
  notYetKnown,  // no sign yet: a simulator still loading has no main window
  supported,    // build 2.3.004
  other,        // another build: its memory is read, never written
};

class SimulatorErrorCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "simulator"; }
  std::string message(int value) const override {
    switch (static_cast<SimulatorError>(value)) {
      case SimulatorError::accessDenied:
        return "access to the simulator process denied";
      case SimulatorError::processGone:
        return "the simulator process has ended";
      case SimulatorError::failed:
        return "simulator process access failed";
    }
    return "unknown simulator error";
  }
};

inline const std::error_category& simulatorErrorCategory() noexcept {
  static const SimulatorErrorCategory category;
  return category;
}

inline std::error_code make_error_code(SimulatorError error) noexcept {
  return {static_cast<int>(error), simulatorErrorCategory()};
}

// An opened simulator process. Move-only through its owner (std::unique_ptr); destroying it
// closes the handle. Every call happens on the thread that opened it.
class SimulatorProcess {
 public:
  SimulatorProcess() = default;
  SimulatorProcess(const SimulatorProcess&) = delete;
  SimulatorProcess& operator=(const SimulatorProcess&) = delete;
  virtual ~SimulatorProcess() = default;

  virtual SimulatorProcessId processId() const = 0;

  // Load address of the simulator's main module, the first module the process lists.
  // Windows: a second handle with PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, EnumProcessModules
  // (EnumProcessModulesEx with LIST_MODULES_32BIT from a 64-bit Kandrel), GetModuleInformation.
  // Linux: the mapping of the simulator's executable at file offset 0 in /proc/PID/maps.
  // An empty module list (the process has ended) is processGone, never a bogus base.
  virtual std::error_code moduleBase(SimulatorAddress& base) = 0;

  // Copies destination.size() bytes from the simulator, all or nothing: on failure the
  // destination may hold garbage and the caller must not use it. processGone when the process
  // has ended (the backend checks that when a transfer fails), failed for any other fault.
  virtual std::error_code read(SimulatorAddress address, std::span<std::byte> destination) = 0;

  // Copies the bytes into the simulator; the same error rules as read. Linux: processGone as well
  // when the process id has come to name another process since the simulator was opened.
  virtual std::error_code write(SimulatorAddress address, std::span<const std::byte> source) = 0;

  // Which build the simulator shows. Windows: its window of class "TForm_main" titled
  // "OMSI 2.3.004" (another title: another build; no such window yet: notYetKnown). Linux (the
  // simulator under Wine, whose windows are out of reach): the text "2.3.004", ASCII or UTF-16LE,
  // in the memory mapped from its executable file (supported when found, else other), read in a
  // few large pieces. processGone when the process has ended.
  virtual std::error_code build(SimulatorBuild& build) = 0;
};

struct OpenedSimulator {
  std::unique_ptr<SimulatorProcess> process;  // null exactly when error is set
  std::error_code error;
};

// The system's view of the simulator. One instance per program (tests make their own fakes).
class SimulatorProcesses {
 public:
  virtual ~SimulatorProcesses() = default;

  // The process id of the running simulator, or nullopt when none runs.
  // Windows: the owner of a top-level window titled "Omsi 2" (case ignored, as the simulator's own
  // case is not known) whose process runs an image named Omsi.exe (any case); other windows of
  // that title, such as a folder window on "OMSI 2", are passed over. Linux: the process named
  // Omsi.exe, compared without regard to case, from /proc/PID/comm or the file name of the first
  // word of /proc/PID/cmdline (Wine); one that has ended but is not yet reaped is passed over.
  virtual std::optional<SimulatorProcessId> findSimulator() = 0;

  // Opens the process for reading, writing and operations (Windows: 0x38, not inheritable).
  // Errors: accessDenied (the caller waits before it tries again), processGone, failed.
  virtual OpenedSimulator openSimulator(SimulatorProcessId processId) = 0;

  // Ends the simulator and returns once that is done; reports nothing.
  // Windows: runs "taskkill /f /im OMSI.exe" without a shell and waits for it.
  // Linux: SIGKILL to the process findSimulator() names.
  virtual void killSimulator() = 0;

  // Brings the simulator's main window to the front; nothing happens when there is none.
  // Windows: the window of class "TForm_main" titled "OMSI 2.3.004". Linux: nothing.
  virtual void focusSimulatorWindow() = 0;
};

// The backend of the system Kandrel runs on (platform/win32 or platform/linux).
std::unique_ptr<SimulatorProcesses> makeSystemSimulatorProcesses();

}  // namespace kandrel::platform

template <>
struct std::is_error_code_enum<kandrel::platform::SimulatorError> : std::true_type {};
