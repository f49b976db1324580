#pragma once

#include <string>
#include <string_view>

#include "simulator_image.h"

// The test's hand on the simulator: one command per line, one reply line per command.
//   record <0..14> <value>        set a driver record value
//   record-object present|absent  the record pointer leads to the record, or is 0
//   position <tile> <x> <y>       set the bus position
//   byte <hex offset> <value>     set a byte of the map (option bytes, pause flag)
//   get record <0..14>            a driver record value
//   get byte <hex offset>         a byte of the map
//   get hold | get cleared        the byte at the end of the hold or the cleared chain
//   quit                          end the simulator
// Replies: "ok", the value asked for, or "error <reason>".
namespace simulator_stand_in {

enum class AfterCommand { carryOn, quit };

struct CommandResult {
  std::string reply;
  AfterCommand after = AfterCommand::carryOn;
};

CommandResult runCommand(SimulatorImage& image, std::string_view line);

}  // namespace simulator_stand_in
