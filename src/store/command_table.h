#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "store/slots.h"

namespace kandrel {

// A command a remote device may send by name, and the one-shot flag it raises for the plugin's
// next reply, and the key of the cockpit's pad that sends it. The remote display's line protocol
// and the browser cockpit share this one table; the cockpit page builds its pads from it.
struct CommandFlag {
  std::string_view name;
  FlagId flag;
  std::string_view pad;       // the cockpit's tab that shows the key
  std::string_view caption;   // the page's text key, or the key's own label (an amount, a digit)
  int span;                   // the pad's columns the key spans
  std::string_view argument;  // the caption's %1
};

std::span<const CommandFlag> commandFlags();

// The flag of a command, matched exactly (whole name, same case); nothing for any other name.
std::optional<FlagId> commandFlagOf(std::string_view name);

}  // namespace kandrel
