#pragma once

#include "bridge/locked_reader_values.h"
#include "bridge/simulator_link.h"

namespace kandrel {

// Reads the bus's map tile and its position within the tile and stores them; stores nothing
// while the simulator has no position object or the read fails.
void readBusPosition(SimulatorLink& link, LockedReaderValues& values);

}  // namespace kandrel
