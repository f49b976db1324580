#pragma once

#include <filesystem>
#include <memory>

#include "accident/accident_signals.h"
#include "bridge/job_controls.h"
#include "i18n/language.h"
#include "overlay/break_state.h"
#include "overlay/tour_finish.h"
#include "platform/desktop.h"
#include "platform/firewall.h"
#include "platform/simulator_process.h"
#include "store/live_value_store.h"

namespace kandrel {

class UserInterface;

// The system services the program talks to; tests hand in fakes.
struct PlatformServices {
  std::unique_ptr<platform::SimulatorProcesses> simulator;
  std::unique_ptr<platform::Firewall> firewall;
  std::unique_ptr<platform::Desktop> desktop;
};
PlatformServices makeSystemPlatformServices();

// Everything the windows and the engine's threads share. The program creates one at start, before
// the first window; a test creates its own, with its own program folder and fakes. Members that
// other threads touch are locked or atomic objects of their own; the context adds no lock.
class EngineContext {
 public:
  EngineContext(std::filesystem::path folder, PlatformServices services, UserInterface& ui);
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  const std::filesystem::path programDir;
  PlatformServices platform;
  // How engine threads reach the user-interface thread (modal messages, posted actions).
  UserInterface& userInterface;

  LiveValueStore store;
  Language language;
  JobControls jobControls;
  AccidentSignals accidentSignals;
  // Made from the job kind of the job file as it is at start (0 without a valid one).
  BreakState breakState;
  TourFinish tourFinish;
};

}  // namespace kandrel
