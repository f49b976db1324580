/*
 * Turns a reply line into a bitset and set bits back into names. Position is the only link between
 * the two: bit n is field n of the line and entry n of the name table. Parsing is strict and gives
 * either all flags or none, so a shifted or cut reply never passes as a valid one.
 */
#include "reply_flags.h"

namespace kandrel::tools {

// The order is the contract: a name put in the middle would relabel every flag after it. The first
// kDamageFlagCount entries have to stay the damages, as callers split the range there.
const std::array<std::string_view, kReplyFlagCount> kReplyFlagNames = {
    "damageLightFrontLeft", "damageLightFrontRight",
    "damageLightRearLeft",  "damageLightRearRight",
    "damageIndicatorLeft",  "damageIndicatorRight",
    "damageDoorFront",      "damageDoorRear",
    "damageWiper",          "damageElectronics",
    "damageEngine",         "damageHeating",
    "cmdTakeMoney",         "cmdCash005",
    "cmdCash010",           "cmdCash015",
    "cmdCash030",           "cmdCash050",
    "cmdCash100",           "cmdCash150",
    "cmdCash200",           "cmdCash400",
    "cmdCash500",           "cmdCash800",
    "cmdCash1500",          "cmdTicket1",
    "cmdTicket2",           "cmdTicket3",
    "cmdChildNormal",       "cmdChildShort",
    "cmdTicketEnter",       "cmdTicketCancel",
    "cmdTicketGive",        "cmdChangeGive",
    "cmdIbisKey1",          "cmdIbisKey2",
    "cmdIbisKey3",          "cmdIbisKey4",
    "cmdIbisKey5",          "cmdIbisKey6",
    "cmdIbisKey7",          "cmdIbisKey8",
    "cmdIbisKey9",          "cmdIbisKey0",
    "cmdIbisClear",         "cmdIbisEnter",
    "cmdIbisLine",          "cmdIbisRoute",
    "cmdIbisDestination",   "cmdIbisForward",
    "cmdIbisBack",          "cmdIbisAdvance",
    "cmdOpenDoor0",         "cmdOpenDoor1",
    "cmdOpenDoor2",         "cmdOpenDoor3",
};

std::optional<ReplyFlags> parseReply(std::string_view line) {
  constexpr std::string_view separator = "#####";
  ReplyFlags flags;
  std::size_t position = 0;
  for (std::size_t field = 0; field < kReplyFlagCount; ++field) {
    if (field > 0) {
      // position is at most line.size() here, so substr cannot throw; at the end of the line it
      // yields an empty piece, which fails the comparison.
      if (line.substr(position, separator.size()) != separator) return std::nullopt;
      position += separator.size();
    }
    if (position >= line.size()) return std::nullopt;
    const char value = line[position++];
    if (value != '0' && value != '1') return std::nullopt;
    flags[field] = value == '1';
  }
  // Refuses anything behind the last field, such as a 57th one. A valid line has 56 + 55 * 5 = 331
  // bytes.
  if (position != line.size()) return std::nullopt;
  return flags;
}

// Gives an empty string when no flag in the range is set. last must not exceed kReplyFlagCount,
// since the indexing is unchecked.
std::string namesOfSetFlags(const ReplyFlags& flags, std::size_t first, std::size_t last) {
  std::string names;
  for (std::size_t position = first; position < last; ++position) {
    if (!flags[position]) continue;
    if (!names.empty()) names += ", ";
    names += kReplyFlagNames[position];
  }
  return names;
}

}  // namespace kandrel::tools
