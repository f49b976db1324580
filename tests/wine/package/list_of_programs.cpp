/*
 * Reads Windows' list of programs by letting Wine's reg export it to a temporary file, which is
 * turned from UTF-16 into UTF-8 and parsed line by line into entries. It also runs the uninstall
 * commands found there: the quoted program is split off, and the rest goes on word by word.
 */
#include "list_of_programs.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "package_test_support.h"

namespace kandrel::e2e {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUninstallKey = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall)";
// The export spells out the root key that the command above shortens to HKLM. The closing
// backslash keeps the Uninstall key's own header from counting as an entry.
constexpr const char* kExportedKeyStart =
    R"([HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\)";

// reg export writes UTF-16LE with a byte order mark.
std::string utf8FromUtf16le(const std::string& bytes) {
  std::string text;
  // Starts behind the two bytes of the byte order mark; an odd byte at the end is ignored.
  for (std::size_t at = 2; at + 1 < bytes.size(); at += 2) {
    unsigned code =
        static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
    if (code >= 0xD800 && code < 0xDC00 && at + 3 < bytes.size()) {
      const unsigned low = static_cast<unsigned char>(bytes[at + 2]) |
                           static_cast<unsigned char>(bytes[at + 3]) << 8;
      // A surrogate pair makes one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      // The low half is then skipped.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    }
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      // For example ü, 0xFC, becomes C3 BC.
      text += static_cast<char>(0xC0 | code >> 6);
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | code >> 12);
      text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | code >> 18);
      text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

// "text" of a .reg file, with its escaped backslashes and quotes; `at` is past the opening quote.
std::string quotedRegText(const std::string& line, std::size_t& at) {
  std::string text;
  for (; at < line.size() && line[at] != '"'; ++at) {
    // Taking the character after a backslash as it is keeps an escaped quote from ending the text.
    if (line[at] == '\\' && at + 1 < line.size()) ++at;
    text += line[at];
  }
  // Leaves `at` behind the closing quote, where programEntries looks for the value's type.
  ++at;
  return text;
}

}  // namespace

std::string ProgramEntry::value(const std::string& name) const {
  const auto found = values.find(name);
  return found == values.end() ? "" : found->second;
}

std::vector<ProgramEntry> programEntries(const std::string& displayName) {
  const fs::path exported =
      fs::temp_directory_path() / ("uninstall-" + std::to_string(std::rand()) + ".reg");
  int exitCode = 0;
  // Z: is Wine's usual drive for the Linux root, so reg can write to the Linux path; /y replaces a
  // file without asking.
  const std::string output = outputOf(
      {KANDREL_RUN_IN_WINE, "reg", "export", kUninstallKey, "Z:" + exported.string(), "/y"},
      fs::temp_directory_path(), exitCode);
  if (exitCode != 0) throw std::runtime_error("reg export failed: " + output);
  std::istringstream lines(utf8FromUtf16le(fileContent(exported)));
  fs::remove(exported);

  std::vector<ProgramEntry> entries;
  for (std::string line; std::getline(lines, line);) {
    // The lines end in CRLF; a leftover carriage return would hide the closing bracket of a key.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with(kExportedKeyStart) && line.back() == ']') {
      entries.push_back({line.substr(std::string(kExportedKeyStart).size(),
                                     line.size() - std::string(kExportedKeyStart).size() - 1),
                         {}});
    } else if (!entries.empty() && line.starts_with('"')) {
      std::size_t at = 1;
      const std::string name = quotedRegText(line, at);
      // Values of other types, such as hex, are left out.
      if (line.compare(at, 2, "=\"") == 0) {
        at += 2;
        entries.back().values[name] = quotedRegText(line, at);
      } else if (line.compare(at, 7, "=dword:") == 0) {
        // dword:00000400 becomes "1024".
        entries.back().values[name] = std::to_string(std::stoul(line.substr(at + 7), nullptr, 16));
      }
    }
  }
  // Filtered only now, as an entry's DisplayName follows its key line. An entry without one counts
  // as "".
  std::erase_if(entries, [&](const ProgramEntry& entry) {
    return !entry.value("DisplayName").starts_with(displayName);
  });
  return entries;
}

std::vector<std::string> wordsOf(const std::string& tail) {
  std::vector<std::string> words;
  std::istringstream stream(tail);
  // "/D=K:\OMSI 2" gives "/D=K:\OMSI" and "2"; an empty tail gives no words.
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

int runCommandLine(const std::string& commandLine, std::string& output) {
  if (!commandLine.starts_with('"'))
    throw std::runtime_error("no quoted program in " + commandLine);
  const std::size_t end = commandLine.find('"', 1);
  // In a session of its own, as Windows starts it: what it leaves running outlives it, where the
  // end of a test's process group would take it along.
  std::vector<std::string> argv{"/usr/bin/setsid", "--wait", KANDREL_RUN_IN_WINE,
                                commandLine.substr(1, end - 1)};
  for (auto& word : wordsOf(commandLine.substr(end + 1))) argv.push_back(std::move(word));
  int exitCode = 0;
  // With --wait, setsid hands on the program's own exit code.
  output = outputOf(argv, fs::temp_directory_path(), exitCode);
  return exitCode;
}

}  // namespace kandrel::e2e
