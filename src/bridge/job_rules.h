#pragma once

#include "bridge/simulator_link.h"
#include "state/break_state.h"
#include "state/job_controls.h"

namespace kandrel {

// The rules a ruled job keeps in the simulator's memory, applied once per pass while attached:
// the AI collision switch as the driver chose it, four pinned option bytes, the accident
// handling's hold command, one byte kept cleared, and the end of a pause once the break is used up.
class JobRules {
 public:
  JobRules(SimulatorLink& link, JobControls& controls, BreakState& breakState);

  void enforce();

 private:
  void pinOptionBytes();
  void passOnHoldCommand();
  void keepClearedByteCleared();
  void limitBreak();
  void writeByte(SimulatorAddress address, std::uint8_t value);

  SimulatorLink& link_;
  JobControls& controls_;
  BreakState& breakState_;
};

}  // namespace kandrel
