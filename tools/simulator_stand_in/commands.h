#pragma once

#include <string>

#include "simulator_image.h"

namespace simulator_stand_in {

// Runs one command line and returns the one line to answer. Commands:
//   tours N                  completed tours (driver record value 0)
//   record V0 ... V14        the whole driver record (values 9 and 14 are numbers with a point)
//   position TILE X Y        the bus's map tile and position within it
//   pause 0|1                the simulator's pause flag
//   option NAME 0|1|2        collision1, collision2, pinnedOn1, pinnedOn2 or pinnedOff
//   recordobject 0|1         whether the simulator has built its driver record object
//   show                     every value, as "name=value" pairs
// The answer is "ok", the values of "show", or "error: " and the reason.
std::string runCommand(const SimulatorImage& image, const std::string& line);

}  // namespace simulator_stand_in
