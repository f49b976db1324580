/*
 * Runs a child process with its standard input and output redirected to two pipes and talks to it
 * line by line. The constructor starts it and reads the "ready" line first, so that later reads by
 * ask line up with its commands. ask writes one line and blocks until one line comes back. Closing
 * the input pipe is the signal to end, which the destructor uses before resorting to force.
 */
#include "wine/windows/stand_in_process.h"

#include <stdexcept>
#include <vector>

#include "platform/win32/windows_api.h"

namespace kandrel::testing {
namespace {

struct Pipe {
  platform::ScopedHandle readEnd;
  platform::ScopedHandle writeEnd;
};

// A pipe to (childReads) or from the child: only the child's end is inheritable.
Pipe makePipe(bool childReads) {
  // CreatePipe applies these attributes to both ends, so the parent's end loses its inheritance
  // below.
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
    throw std::runtime_error("CreatePipe failed");
  Pipe pipe{platform::ScopedHandle(readEnd), platform::ScopedHandle(writeEnd)};
  // If the child inherited the write end of its own input, closing ours would never show it the
  // end of input.
  SetHandleInformation(childReads ? writeEnd : readEnd, HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

}  // namespace

std::filesystem::path StandInProcess::besideTests(const wchar_t* fileName) {
  std::vector<wchar_t> self(MAX_PATH * 4);
  const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  return std::filesystem::path(std::wstring(self.data(), length)).parent_path() / fileName;
}

std::filesystem::path StandInProcess::programPath() { return besideTests(L"OMSI.exe"); }

StandInProcess::StandInProcess(const std::wstring& arguments,
                               const std::filesystem::path& programFile) {
  // The child's ends stay in these locals and close here when the constructor returns, so a later
  // read ends once the child has gone.
  Pipe input = makePipe(true);
  Pipe output = makePipe(false);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.readEnd.get();
  startup.hStdOutput = output.writeEnd.get();
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  const std::wstring program = programFile.wstring();
  // CreateProcessW may write into the command line, hence a modifiable string. The quotes keep a
  // path with spaces in one piece.
  std::wstring commandLine = L"\"" + program + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &started)) {
    throw std::runtime_error("the stand-in OMSI.exe cannot be started");
  }
  // The open handle lets waitForExit work after the child has ended and keeps its process id from
  // being reused.
  process_ = platform::ScopedHandle(started.hProcess);
  CloseHandle(started.hThread);
  processId_ = started.dwProcessId;
  toStandIn_ = std::move(input.writeEnd);
  fromStandIn_ = std::move(output.readEnd);

  const std::string ready = readLine();
  if (ready.rfind("ready ", 0) != 0)
    throw std::runtime_error("the stand-in did not come up: " + ready);
  // The number after "ready " is hexadecimal: "ready 400000" gives 0x400000, which is 4194304.
  imageBase_ = static_cast<std::uint32_t>(std::stoul(ready.substr(6), nullptr, 16));
}

StandInProcess::~StandInProcess() {
  // A zero timeout only polls; a child that has already ended needs nothing more.
  if (waitForExit(std::chrono::milliseconds(0))) return;
  toStandIn_.reset();  // the end of its input ends it
  if (!waitForExit(std::chrono::seconds(10))) TerminateProcess(process_.get(), 1);
}

std::string StandInProcess::ask(const std::string& command) {
  const std::string line = command + "\n";
  DWORD written = 0;
  if (!WriteFile(toStandIn_.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr))
    throw std::runtime_error("the stand-in is gone");
  return readLine();
}

bool StandInProcess::waitForExit(std::chrono::milliseconds timeout) const {
  return WaitForSingleObject(process_.get(), static_cast<DWORD>(timeout.count())) == WAIT_OBJECT_0;
}

std::string StandInProcess::readLine() {
  std::string line;
  char byte = 0;
  DWORD count = 0;
  // Reading single bytes takes nothing beyond the newline, so no buffer has to be kept between
  // replies. Dropping '\r' turns "ok\r\n" into "ok".
  while (ReadFile(fromStandIn_.get(), &byte, 1, &count, nullptr) && count == 1 && byte != '\n') {
    if (byte != '\r') line += byte;
  }
  // An empty reply still read its newline, so count is 1 and it is returned; only an end without
  // any text throws.
  if (count == 0 && line.empty()) throw std::runtime_error("the stand-in is gone");
  return line;
}

}  // namespace kandrel::testing
