#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kandrel {

class EngineContext;

// What a driver sends to whoever helps: Kandrel's version, the system and Wine, whether the
// simulator is in the program folder and running and its build, each port and whether it serves
// (`EngineContext::unservedPorts`), the cockpit's address and this computer's addresses, and the
// last lines of "kandrel.log". It holds no pairing code and no token (see withoutSecrets).
std::string diagnosticsText(EngineContext& engine);

inline constexpr std::size_t kDiagnosticsLogLines = 200;

// The text with every secret the cockpit hands out blanked: the pairing code of the moment and
// any run of six digits standing alone (an older code), any run of 32 or more hexadecimal
// digits (the pairings' tokens and the tour pages' tickets).
std::string withoutSecrets(std::string_view text, std::string_view pairingCode);

}  // namespace kandrel
