#include "app/program.h"

#include <stdexcept>

#include "app/program_servers.h"
#include "common/exchange/exchange_files.h"
#include "context/engine_context.h"
#include "ui/accident_timers.h"
#include "ui/accident_window.h"
#include "ui/code_list_window.h"
#include "ui/creation_step.h"
#include "ui/device_request_window.h"
#include "ui/flash_window.h"
#include "ui/info_bar_window.h"
#include "ui/job_text_window.h"
#include "ui/menu_panel.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"
#include "ui/start_window.h"
#include "ui/timetable_window.h"
#include "ui/window_coordinator.h"

namespace kandrel {

namespace {

// A job kind that is no whole number leaves the break rules off (the engine context made the break
// state from the job file); the driver is told.
void checkJobKind(const EngineContext& engine) {
  const auto jobFile = exchange::readJobFile(engine.programDir);
  if (jobFile && jobFile->jobKind.isInvalid()) {
    throw std::runtime_error("auftragInfos.cfg: the job kind on line 4 is no whole number");
  }
}

template <class Part, class... Arguments>
Part* make(std::unique_ptr<Part>& owner, Part*& part, Arguments&&... arguments) {
  owner = std::make_unique<Part>(std::forward<Arguments>(arguments)...);
  part = owner.get();
  return part;
}

}  // namespace

template <class Step>
void Program::runStep(Step&& step) {
  runCreationStep(engine_.userInterface, engine_.language, engine_.log, std::forward<Step>(step));
}

Program::Program(EngineContext& engine) : engine_(engine) {
  ProgramParts& parts = parts_;
  // 1. The info bar loads the cameras and the job and starts the reader.
  make(infoBar_, parts.infoBar, engine);
  runStep([&] { parts.infoBar->setUp(); });
  // 2. The accident handling applies the damages the bus has; its window only holds a caption.
  make(accident_, parts.accident);
  make(accidentTimers_, parts.accidentTimers, engine);
  runStep([&] { parts.accidentTimers->setUp(); });
  // 3. to 6.
  make(flash_, parts.flash, engine);
  make(showButton_, parts.showButton, engine);
  runStep([&] { parts.showButton->setUp(); });
  make(settings_, parts.settings, engine);
  runStep([&] { parts.settings->setUp(parts.infoBar->size()); });
  make(timetable_, parts.timetable, engine);
  runStep([&] { parts.timetable->setUp(); });
  // 7. The servers listen, on the reader the info bar started; devices ask from now on, and the
  // overlay shows their requests.
  make(servers_, parts.servers, engine, [this] {
    if (coordinator_) coordinator_->toggleIbisCodes();
  });
  runStep([&] {
    parts.servers->setUp();
    make(requestWindow_, parts.requestWindow, engine);
  });
  // 8. and 9.
  make(codeList_, parts.codeList, engine);
  runStep([&] { parts.codeList->setUp(parts.infoBar->height()); });
  make(menu_, parts.menu, engine);
  runStep([&] { parts.menu->setUp(); });
  // 10. The job kind of the job file.
  runStep([&] { checkJobKind(engine); });
  // 11. and 12.
  make(start_, parts.start, engine);
  make(jobText_, parts.jobText, engine);
  runStep([&] { parts.jobText->setUp(parts.menu->x()); });

  make(coordinator_, parts.coordinator, engine,
       CoordinatedWindows{*parts.infoBar, *parts.accident, *parts.accidentTimers, *parts.flash,
                          *parts.showButton, *parts.settings, *parts.timetable, *parts.codeList,
                          *parts.menu, *parts.jobText},
       parts.servers->cockpit());
}

Program::~Program() = default;

}  // namespace kandrel
