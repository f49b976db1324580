#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "store/slots.h"

namespace kandrel {

// A command a remote device may send by name, and the one-shot flag it raises for the plugin's
// next reply. The remote display's line protocol and the browser cockpit share this one table.
struct CommandFlag {
  std::string_view name;
  FlagId flag;
};

std::span<const CommandFlag> commandFlags();

// The flag of a command, matched exactly (whole name, same case); nothing for any other name.
std::optional<FlagId> commandFlagOf(std::string_view name);

}  // namespace kandrel
