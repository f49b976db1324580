/*
 * Builds a plain-text report on the running program from the engine context, the program folder
 * and the log files. diagnosticsText assembles it section by section and sends the finished text,
 * log lines included, through withoutSecrets as its last step, so anything added to the report
 * must go in before that call. withoutSecrets works in passes whose order matters, two of them
 * made by blankRuns with different character tests.
 */
#include "context/diagnostics.h"

#include <cctype>
#include <deque>
#include <fstream>

#include "cockpit/lan_address.h"
#include "common/log/file_log.h"
#include "common/program_dir.h"
#include "context/engine_context.h"

namespace kandrel {
namespace {

constexpr std::string_view kHidden = "[hidden]";
constexpr std::size_t kCodeDigits = 6;
constexpr std::size_t kLeastTokenDigits = 32;

// The cast is needed because isdigit is undefined for negative values, which a signed char gives
// for UTF-8 bytes above 0x7F.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Blanks the runs of characters `inRun` accepts whose length `secret` judges one.
template <class InRun, class Secret>
std::string blankRuns(std::string_view text, InRun inRun, Secret secret) {
  std::string result;
  std::size_t at = 0;
  while (at < text.size()) {
    if (!inRun(text[at])) {
      result += text[at++];
      continue;
    }
    // The run is taken to its full length before it is judged, so seven digits are one run of
    // seven and never a run of six plus one.
    const std::size_t begin = at;
    while (at < text.size() && inRun(text[at])) ++at;
    const std::string_view run = text.substr(begin, at - begin);
    if (secret(run)) {
      result += kHidden;
    } else {
      result += run;
    }
  }
  return result;
}

// The last `count` lines of the log: those of "kandrel.log", the older ones of
// "kandrel.log.1" before them while the current file holds fewer.
std::deque<std::string> lastLogLines(const std::filesystem::path& programDir, std::size_t count) {
  std::deque<std::string> lines;
  const std::filesystem::path current = programDir / FileLog::kFileName;
  std::filesystem::path older = current;
  // += extends the file name itself, where / would look for ".1" inside a folder.
  older += ".1";
  for (const std::filesystem::path& file : {older, current}) {
    // A file that cannot be opened yields no lines and no error, so a missing older log is simply
    // passed over.
    std::ifstream stream(file, std::ios::binary);
    for (std::string line; std::getline(stream, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      // Dropping from the front while reading keeps at most `count` lines once each step is done,
      // however long the files are, and lets newer lines push out older ones.
      if (lines.size() > count) lines.pop_front();
    }
  }
  return lines;
}

std::string simulatorText(EngineContext& engine) {
  // Must be asked first: reader() dereferences a pointer that is null until startReader has run.
  if (!engine.readerStarted()) return "not looked for yet";
  switch (engine.reader().seen()) {
    case SimulatorReader::Seen::notFound:
      return "not running";
    case SimulatorReader::Seen::buildNotYetKnown:
      return "running, build not yet known";
    case SimulatorReader::Seen::supportedBuild:
      return "running, build 2.3.004";
    case SimulatorReader::Seen::otherBuild:
      return "running, another build than 2.3.004 (read, never written)";
  }
  return "unknown";
}

std::string simulatorFileText(EngineContext& engine) {
  const std::filesystem::path file = engine.programDir / "Omsi.exe";
  std::error_code error;
  // With the error code, a failed lookup does not throw but reads as "not in the program folder".
  if (!std::filesystem::exists(file, error)) return "not in the program folder";
  return "in the program folder, file version " + engine.platform.fileVersion->versionText(file);
}

struct PortLine {
  PortRole role;
  std::uint16_t port;
  std::string_view service;
};

std::string portsText(const EngineContext& engine) {
  const PortLine ports[] = {
      {PortRole::pluginFeed, engine.serverPorts.plugin, "simulator plugin"},
      {PortRole::toolFeed, engine.serverPorts.tool, "local tool feed"},
      {PortRole::remoteDisplay, engine.serverPorts.remote, "remote display"},
      {PortRole::browserCockpit, engine.cockpitPort, "browser cockpit"},
  };
  std::string text;
  for (const PortLine& line : ports) {
    std::string state = "listening";
    for (const UnservedPort& failed : engine.unservedPorts) {
      // Matched by role, not by number, so services given the same port number stay apart.
      if (failed.role == line.role) state = "not listening (" + failed.failure.reason + ")";
    }
    text +=
        "  " + std::to_string(line.port) + " " + std::string(line.service) + ": " + state + "\n";
  }
  return text;
}

}  // namespace

std::string withoutSecrets(std::string_view text, std::string_view pairingCode) {
  // Long hexadecimal runs go first. If digits went first, six digits between letters inside a
  // token would be blanked, and the pieces left over could be shorter than 32 and stay readable.
  std::string result = blankRuns(
      text, isHexDigit, [](std::string_view run) { return run.size() >= kLeastTokenDigits; });
  result = blankRuns(result, isDigit, [pairingCode](std::string_view run) {
    // The second test catches a current code of another length than six.
    return run.size() == kCodeDigits || (!pairingCode.empty() && run == pairingCode);
  });
  // Needed for the loop below: an empty code is found at every position, so the replacing would
  // never end.
  if (pairingCode.empty()) return result;
  // The code inside a longer run of digits or letters, too.
  for (std::size_t at = result.find(pairingCode); at != std::string::npos;
       at = result.find(pairingCode, at)) {
    result.replace(at, pairingCode.size(), kHidden);
  }
  return result;
}

std::string diagnosticsText(EngineContext& engine) {
  // Has to precede lastLogLines, which reads the log back from disk.
  engine.log.flush();
  const platform::HostSystem& host = *engine.platform.host;
  const HostAddress announced = engine.cockpitAddresses.announced();
  std::string text = "Kandrel diagnostics\n";
  text += "Kandrel: " KANDREL_VERSION "\n";
  text += "System: " + host.systemName() + "\n";
  text += "Wine: " + host.wineVersion().value_or("no") + "\n";
  text += std::string("Program folder writable: ") +
          (canWriteIn(engine.programDir) ? "yes" : "no") + "\n";
  text += "OMSI.exe: " + simulatorFileText(engine) + "\n";
  text += "Simulator: " + simulatorText(engine) + "\n";
  text += "Language code: \"" + engine.language.languageCode() + "\"\n";
  text += "Ports:\n" + portsText(engine);
  text += "Cockpit address: " + cockpitAddress(announced.address, engine.cockpitPort) +
          (announced.adapter.empty() ? "" : " (" + announced.adapter + ")") + "\n";
  text +=
      "Addresses of this computer: " + addressListText(engine.cockpitAddresses.reachable()) + "\n";
  const std::deque<std::string> lines = lastLogLines(engine.programDir, kDiagnosticsLogLines);
  // Gives the number of lines found, which is below the limit when both log files together hold
  // fewer.
  text += "Last " + std::to_string(lines.size()) + " lines of kandrel.log:\n";
  for (const std::string& line : lines) text += line + "\n";
  return withoutSecrets(text, engine.cockpitPairing.code());
}

}  // namespace kandrel
