/*
 * Holds one constant table that ties each command name to its flag and to the key that sends it.
 * One function hands out the whole table in layout order, the other searches it by name for the
 * flag alone. Row order matters only for the layout: the positions in the plugin's reply come from
 * kCommandFlags, which lists the same 44 flags in another order. Names and captions are separate,
 * so "openTuer0" raises cmdOpenDoor0 while its key carries the argument "1".
 */
#include "store/command_table.h"

#include <array>

namespace kandrel {
namespace {

// In the order the cockpit lays out its pads.
constexpr std::array kCommandTable{
    CommandFlag{"0.05", slot::cmdCash005, "cash", "0.05", 1, ""},
    CommandFlag{"0.10", slot::cmdCash010, "cash", "0.10", 1, ""},
    CommandFlag{"0.15", slot::cmdCash015, "cash", "0.15", 1, ""},
    CommandFlag{"0.30", slot::cmdCash030, "cash", "0.30", 1, ""},
    CommandFlag{"0.50", slot::cmdCash050, "cash", "0.50", 1, ""},
    CommandFlag{"1.00", slot::cmdCash100, "cash", "1.00", 1, ""},
    CommandFlag{"1.50", slot::cmdCash150, "cash", "1.50", 1, ""},
    CommandFlag{"2.00", slot::cmdCash200, "cash", "2.00", 1, ""},
    CommandFlag{"4.00", slot::cmdCash400, "cash", "4.00", 1, ""},
    CommandFlag{"5.00", slot::cmdCash500, "cash", "5.00", 1, ""},
    CommandFlag{"8.00", slot::cmdCash800, "cash", "8.00", 1, ""},
    CommandFlag{"15.00", slot::cmdCash1500, "cash", "15.00", 1, ""},
    CommandFlag{"geldNehmen", slot::cmdTakeMoney, "cash", "takeMoney", 3, ""},
    CommandFlag{"changeGive", slot::cmdChangeGive, "cash", "giveChange", 3, ""},
    CommandFlag{"ticket1", slot::cmdTicket1, "tickets", "ticket", 1, "1"},
    CommandFlag{"ticket2", slot::cmdTicket2, "tickets", "ticket", 1, "2"},
    CommandFlag{"ticket3", slot::cmdTicket3, "tickets", "ticket", 1, "3"},
    CommandFlag{"kurzStreckeKind", slot::cmdChildShort, "tickets", "childShort", 1, ""},
    CommandFlag{"normaleFahrtKind", slot::cmdChildNormal, "tickets", "childNormal", 1, ""},
    CommandFlag{"ticketEnter", slot::cmdTicketEnter, "tickets", "enter", 1, ""},
    CommandFlag{"ticketCancel", slot::cmdTicketCancel, "tickets", "cancel", 1, ""},
    CommandFlag{"ticketGive", slot::cmdTicketGive, "tickets", "giveTicket", 2, ""},
    CommandFlag{"1", slot::cmdIbisKey1, "ibis", "1", 1, ""},
    CommandFlag{"2", slot::cmdIbisKey2, "ibis", "2", 1, ""},
    CommandFlag{"3", slot::cmdIbisKey3, "ibis", "3", 1, ""},
    CommandFlag{"linie", slot::cmdIbisLine, "ibis", "line", 1, ""},
    CommandFlag{"4", slot::cmdIbisKey4, "ibis", "4", 1, ""},
    CommandFlag{"5", slot::cmdIbisKey5, "ibis", "5", 1, ""},
    CommandFlag{"6", slot::cmdIbisKey6, "ibis", "6", 1, ""},
    CommandFlag{"ziel", slot::cmdIbisDestination, "ibis", "destination", 1, ""},
    CommandFlag{"7", slot::cmdIbisKey7, "ibis", "7", 1, ""},
    CommandFlag{"8", slot::cmdIbisKey8, "ibis", "8", 1, ""},
    CommandFlag{"9", slot::cmdIbisKey9, "ibis", "9", 1, ""},
    CommandFlag{"route", slot::cmdIbisRoute, "ibis", "route", 1, ""},
    CommandFlag{"loeschen", slot::cmdIbisClear, "ibis", "clear", 1, ""},
    CommandFlag{"0", slot::cmdIbisKey0, "ibis", "0", 1, ""},
    CommandFlag{"eingabe", slot::cmdIbisEnter, "ibis", "enter", 1, ""},
    CommandFlag{"fortschaltung", slot::cmdIbisAdvance, "ibis", "advance", 1, ""},
    CommandFlag{"rueck", slot::cmdIbisBack, "ibis", "back", 2, ""},
    CommandFlag{"vor", slot::cmdIbisForward, "ibis", "forward", 2, ""},
    CommandFlag{"openTuer0", slot::cmdOpenDoor0, "doors", "door", 1, "1"},
    CommandFlag{"openTuer1", slot::cmdOpenDoor1, "doors", "door", 1, "2"},
    CommandFlag{"openTuer2", slot::cmdOpenDoor2, "doors", "door", 1, "3"},
    CommandFlag{"openTuer3", slot::cmdOpenDoor3, "doors", "door", 1, "4"},
};

}  // namespace

// The span refers to the constant table itself, which lives as long as the program, so callers may
// keep it and no copy is made. Its length follows the number of rows.
std::span<const CommandFlag> commandFlags() { return kCommandTable; }

// Walks the rows from the top and stops at the first match. It only looks the flag up; raising it
// in the store is left to the caller.
std::optional<FlagId> commandFlagOf(std::string_view name) {
  for (const CommandFlag& command : kCommandTable) {
    // Whole names are compared, so "1" finds the ibis key and "1.00" the cash key. Each name must
    // stay unique across all pads, since a second row with the same name would never be reached.
    if (command.name == name) return command.flag;
  }
  // An empty name also ends here, as no row has one.
  return std::nullopt;
}

}  // namespace kandrel
