#pragma once

// Windows' list of programs in the Wine prefix of the package's tests, read as an administration
// tool reads it, and its uninstall commands run as Windows runs them.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kandrel::e2e {

// One entry below HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall: its values, strings as
// they are and DWORDs in decimal.
struct ProgramEntry {
  std::string key;  // the entry's own key name
  std::map<std::string, std::string> values;

  std::string value(const std::string& name) const;
};

// The entries whose DisplayName starts with `displayName`, in the order of their keys.
std::vector<ProgramEntry> programEntries(const std::string& displayName);

// Runs a command line such as an UninstallString ("<program>" arguments) the way Windows passes it
// to the program, unquoted after the program; its exit code.
int runCommandLine(const std::string& commandLine, std::string& output);

// Wine hands a program its arguments joined by spaces and quotes those holding one; NSIS programs
// take the rest of their command line after "/D=" or "_?=" as a folder, quotes included. The
// words of `tail`, passed one by one, join into that same command line.
std::vector<std::string> wordsOf(const std::string& tail);

}  // namespace kandrel::e2e
