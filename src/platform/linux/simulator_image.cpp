#include "platform/linux/simulator_image.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace kandrel::platform {
namespace {

constexpr std::string_view kSimulatorImageName = "omsi.exe";

}  // namespace

bool isSimulatorName(std::string_view name) {
  return std::equal(name.begin(), name.end(), kSimulatorImageName.begin(),
                    kSimulatorImageName.end(), [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             static_cast<unsigned char>(b);
                    });
}

std::string_view fileNameOf(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::filesystem::path procPath(SimulatorProcessId processId) {
  return std::filesystem::path("/proc") / std::to_string(processId);
}

// The reader looks for the simulator every pass while it is away, reading a few small /proc files
// of every process: plain reads of at most one page keep that scan cheap (no stream machinery).
std::string readSmallFile(const std::filesystem::path& file) {
  std::string content(4096, '\0');
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return {};
  const ssize_t length = ::read(descriptor, content.data(), content.size());
  ::close(descriptor);
  content.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return content;
}

bool runsAsSimulator(SimulatorProcessId processId) {
  std::string comm = readSmallFile(procPath(processId) / "comm");
  if (!comm.empty() && comm.back() == '\n') comm.pop_back();
  if (isSimulatorName(comm)) return true;
  const std::string cmdline = readSmallFile(procPath(processId) / "cmdline");
  return isSimulatorName(fileNameOf(std::string_view(cmdline.c_str())));
}

}  // namespace kandrel::platform
