/*
 * Ties the command names that devices send to the flag slots they stand for. One constant table
 * holds the pairs; callers either walk it whole as a span or look up a single name. A lookup only
 * yields a flag handle, and raising the flag in the store is left to the caller.
 */
#include "store/command_table.h"

#include <array>

namespace kandrel {
namespace {

// Not in reply order: kurzStreckeKind comes before normaleFahrtKind and ziel before route, the
// reverse of kCommandFlags, so a position here is no reply position. Slots convert to FlagId
// implicitly, which works for writable flags only; a reserved slot in this list would not compile.
constexpr std::array kCommandTable{
    CommandFlag{"geldNehmen", slot::cmdTakeMoney},
    CommandFlag{"0.05", slot::cmdCash005},
    CommandFlag{"0.10", slot::cmdCash010},
    CommandFlag{"0.15", slot::cmdCash015},
    CommandFlag{"0.30", slot::cmdCash030},
    CommandFlag{"0.50", slot::cmdCash050},
    CommandFlag{"1.00", slot::cmdCash100},
    CommandFlag{"1.50", slot::cmdCash150},
    CommandFlag{"2.00", slot::cmdCash200},
    CommandFlag{"4.00", slot::cmdCash400},
    CommandFlag{"5.00", slot::cmdCash500},
    CommandFlag{"8.00", slot::cmdCash800},
    CommandFlag{"15.00", slot::cmdCash1500},
    CommandFlag{"ticket1", slot::cmdTicket1},
    CommandFlag{"ticket2", slot::cmdTicket2},
    CommandFlag{"ticket3", slot::cmdTicket3},
    CommandFlag{"kurzStreckeKind", slot::cmdChildShort},
    CommandFlag{"normaleFahrtKind", slot::cmdChildNormal},
    CommandFlag{"ticketEnter", slot::cmdTicketEnter},
    CommandFlag{"ticketCancel", slot::cmdTicketCancel},
    CommandFlag{"ticketGive", slot::cmdTicketGive},
    CommandFlag{"changeGive", slot::cmdChangeGive},
    CommandFlag{"1", slot::cmdIbisKey1},
    CommandFlag{"2", slot::cmdIbisKey2},
    CommandFlag{"3", slot::cmdIbisKey3},
    CommandFlag{"4", slot::cmdIbisKey4},
    CommandFlag{"5", slot::cmdIbisKey5},
    CommandFlag{"6", slot::cmdIbisKey6},
    CommandFlag{"7", slot::cmdIbisKey7},
    CommandFlag{"8", slot::cmdIbisKey8},
    CommandFlag{"9", slot::cmdIbisKey9},
    CommandFlag{"0", slot::cmdIbisKey0},
    CommandFlag{"loeschen", slot::cmdIbisClear},
    CommandFlag{"eingabe", slot::cmdIbisEnter},
    CommandFlag{"linie", slot::cmdIbisLine},
    CommandFlag{"ziel", slot::cmdIbisDestination},
    CommandFlag{"route", slot::cmdIbisRoute},
    CommandFlag{"vor", slot::cmdIbisForward},
    CommandFlag{"rueck", slot::cmdIbisBack},
    CommandFlag{"fortschaltung", slot::cmdIbisAdvance},
    CommandFlag{"openTuer0", slot::cmdOpenDoor0},
    CommandFlag{"openTuer1", slot::cmdOpenDoor1},
    CommandFlag{"openTuer2", slot::cmdOpenDoor2},
    CommandFlag{"openTuer3", slot::cmdOpenDoor3},
};

}  // namespace

// The span points at static storage and stays valid for the whole run.
std::span<const CommandFlag> commandFlags() { return kCommandTable; }

std::optional<FlagId> commandFlagOf(std::string_view name) {
  for (const CommandFlag& command : kCommandTable) {
    // Whole names are compared, so "1" gives slot 53 (cmdIbisKey1) while "1.00" gives slot 35
    // (cmdCash100). If a name were entered twice, the first entry would win.
    if (command.name == name) return command.flag;
  }
  return std::nullopt;
}

}  // namespace kandrel
