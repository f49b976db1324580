// Linux backend of the simulator process service: the simulator runs under Wine or Proton as a
// process named Omsi.exe; its memory is reached with process_vm_readv and process_vm_writev.
#include "platform/simulator_process.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/simulator_image.h"

namespace kandrel::platform {
namespace {

std::vector<SimulatorProcessId> simulatorProcessIds() {
  std::vector<SimulatorProcessId> found;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() ||
        !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const auto processId = static_cast<SimulatorProcessId>(std::stoul(name));
    if (runsAsSimulator(processId)) found.push_back(processId);
  }
  std::sort(found.begin(), found.end());
  return found;
}

// What /proc/PID/stat tells of a process: its state letter and its start time in clock ticks
// after boot, which together with the id names one process for good (ids are reused).
struct ProcessStat {
  char state = 'X';
  std::uint64_t startTime = 0;
};

std::optional<ProcessStat> statOf(SimulatorProcessId processId) {
  const std::string stat = readSmallFile(procPath(processId) / "stat");
  // The name (field 2) may hold blanks and parentheses; the fields after its last ") " do not.
  const auto nameEnd = stat.rfind(") ");
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 2));
  ProcessStat found;
  std::string skipped;
  fields >> found.state;
  for (int field = 4; field < 22; ++field) fields >> skipped;  // up to the start time, field 22
  if (!(fields >> found.startTime)) return std::nullopt;
  return found;
}

// A process that has exited but is not yet reaped is a zombie: it has no memory any more.
bool hasEnded(SimulatorProcessId processId) {
  const auto stat = statOf(processId);
  return !stat || stat->state == 'Z' || stat->state == 'X';
}

std::error_code errorFromErrno(int error, SimulatorProcessId processId) {
  if (error == EPERM || error == EACCES) return SimulatorError::accessDenied;
  if (error == ESRCH || hasEnded(processId)) return SimulatorError::processGone;
  return SimulatorError::failed;
}

// One line of /proc/PID/maps: "00400000-00452000 r-xp 00000000 08:02 173521 /path/Omsi.exe".
struct Mapping {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool readable = false;
  std::uint64_t fileOffset = 0;
  std::string path;

  // The simulator's executable file starts here: its main module's load address.
  bool startsSimulatorImage() const { return fileOffset == 0 && isSimulatorName(fileNameOf(path)); }
};

std::optional<Mapping> parseMapping(const std::string& mapsLine) {
  std::istringstream fields(mapsLine);
  std::string range, permissions, offset, device, inode;
  if (!(fields >> range >> permissions >> offset >> device >> inode)) return std::nullopt;
  Mapping mapping;
  std::getline(fields >> std::ws, mapping.path);
  mapping.start = std::stoull(range.substr(0, range.find('-')), nullptr, 16);
  mapping.end = std::stoull(range.substr(range.find('-') + 1), nullptr, 16);
  mapping.readable = permissions.starts_with('r');
  mapping.fileOffset = std::stoull(offset, nullptr, 16);
  return mapping;
}

// The build text the memory map fits, and the same in UTF-16LE (the simulator's own texts).
constexpr std::string_view kBuildText = "2.3.004";
std::string utf16LittleEndian(std::string_view ascii) {
  std::string bytes;
  for (const char c : ascii) bytes += {c, '\0'};
  return bytes;
}

// The simulator's image is read in pieces this large: a few reads cover a whole executable.
constexpr std::size_t kImageReadSize = 4u << 20;

class LinuxSimulatorProcess final : public SimulatorProcess {
 public:
  LinuxSimulatorProcess(SimulatorProcessId processId, std::uint64_t startTime)
      : processId_(processId), startTime_(startTime) {}

  SimulatorProcessId processId() const override { return processId_; }

  std::error_code moduleBase(SimulatorAddress& base) override {
    std::ifstream maps(procPath(processId_) / "maps");
    if (!maps) return errorFromErrno(errno, processId_);
    bool anyMapping = false;
    for (std::string line; std::getline(maps, line);) {
      anyMapping = true;
      const auto mapping = parseMapping(line);
      if (!mapping || !mapping->startsSimulatorImage()) continue;
      if (mapping->start > 0xFFFFFFFFu) return SimulatorError::failed;
      base = static_cast<SimulatorAddress>(mapping->start);
      return {};
    }
    // An ended process lists no mappings at all.
    return anyMapping && !hasEnded(processId_) ? SimulatorError::failed
                                               : SimulatorError::processGone;
  }

  std::error_code read(SimulatorAddress address, std::span<std::byte> destination) override {
    const iovec local{destination.data(), destination.size()};
    const iovec remote{addressOf(address), destination.size()};
    return transferResult(process_vm_readv(pid(), &local, 1, &remote, 1, 0), destination.size());
  }

  std::error_code write(SimulatorAddress address, std::span<const std::byte> source) override {
    // The id alone may name another process by now, if the simulator ended and the id was reused.
    const auto stat = statOf(processId_);
    if (!stat || stat->startTime != startTime_ || stat->state == 'Z' || stat->state == 'X')
      return SimulatorError::processGone;
    // process_vm_writev only reads from the local buffer; iovec has no const form.
    const iovec local{const_cast<std::byte*>(source.data()), source.size()};
    const iovec remote{addressOf(address), source.size()};
    return transferResult(process_vm_writev(pid(), &local, 1, &remote, 1, 0), source.size());
  }

  std::error_code build(SimulatorBuild& build) override {
    std::ifstream maps(procPath(processId_) / "maps");
    if (!maps) return errorFromErrno(errno, processId_);
    std::vector<Mapping> mappings;
    std::string imagePath;
    for (std::string line; std::getline(maps, line);) {
      const auto mapping = parseMapping(line);
      if (!mapping) continue;
      if (imagePath.empty() && mapping->startsSimulatorImage()) imagePath = mapping->path;
      mappings.push_back(*mapping);
    }
    if (imagePath.empty())
      return hasEnded(processId_) ? SimulatorError::processGone : SimulatorError::failed;

    static const std::array<std::string, 2> kSearched{std::string(kBuildText),
                                                      utf16LittleEndian(kBuildText)};
    const std::size_t overlap = kSearched[1].size() - 1;  // a text across two reads is found too
    std::string piece(kImageReadSize, '\0');
    for (const Mapping& mapping : mappings) {
      if (mapping.path != imagePath || !mapping.readable) continue;
      for (std::uint64_t at = mapping.start; at < mapping.end; at += kImageReadSize - overlap) {
        const std::size_t size =
            static_cast<std::size_t>(std::min<std::uint64_t>(kImageReadSize, mapping.end - at));
        const iovec local{piece.data(), size};
        const iovec remote{reinterpret_cast<void*>(static_cast<std::uintptr_t>(at)), size};
        const ssize_t got = process_vm_readv(pid(), &local, 1, &remote, 1, 0);
        if (got < 0 && hasEnded(processId_)) return SimulatorError::processGone;
        const std::string_view read(piece.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
        for (const std::string& text : kSearched) {
          if (read.find(text) == std::string_view::npos) continue;
          build = SimulatorBuild::supported;
          return {};
        }
        if (at + size >= mapping.end) break;
      }
    }
    build = SimulatorBuild::other;
    return {};
  }

 private:
  pid_t pid() const { return static_cast<pid_t>(processId_); }
  static void* addressOf(SimulatorAddress address) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(address));
  }
  std::error_code transferResult(ssize_t transferred, std::size_t wanted) const {
    if (transferred < 0) return errorFromErrno(errno, processId_);
    if (static_cast<std::size_t>(transferred) != wanted)
      return hasEnded(processId_) ? SimulatorError::processGone : SimulatorError::failed;
    return {};
  }

  const SimulatorProcessId processId_;
  const std::uint64_t startTime_;
};

class LinuxSimulatorProcesses final : public SimulatorProcesses {
 public:
  // An ended simulator not yet reaped keeps its name but can never be opened: a live one is taken.
  std::optional<SimulatorProcessId> findSimulator() override {
    for (const SimulatorProcessId processId : simulatorProcessIds())
      if (!hasEnded(processId)) return processId;
    return std::nullopt;
  }

  OpenedSimulator openSimulator(SimulatorProcessId processId) override {
    // There is no handle to open; the maps file needs the same permission as the memory calls.
    std::ifstream maps(procPath(processId) / "maps");
    if (!maps) return {nullptr, errorFromErrno(errno, processId)};
    // Taken before the name is checked: should the id be reused after this, writes notice.
    const auto stat = statOf(processId);
    if (!stat || hasEnded(processId) || !runsAsSimulator(processId))
      return {nullptr, SimulatorError::processGone};
    return {std::make_unique<LinuxSimulatorProcess>(processId, stat->startTime), {}};
  }

  void killSimulator() override {
    for (const SimulatorProcessId processId : simulatorProcessIds())
      ::kill(static_cast<pid_t>(processId), SIGKILL);
  }

  void focusSimulatorWindow() override {}
};

}  // namespace

std::unique_ptr<SimulatorProcesses> makeSystemSimulatorProcesses() {
  return std::make_unique<LinuxSimulatorProcesses>();
}

}  // namespace kandrel::platform
