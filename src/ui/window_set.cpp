/*
 * Builds the windows one by one, publishes each in the shared WindowSet and takes them down again
 * in reverse. create() is the single path for this: construct, publish, take ownership, then run
 * the creation step if there is one.
 */
#include "ui/window_set.h"

#include "context/engine_context.h"
#include "ui/accident_window.h"
#include "ui/break_window.h"
#include "ui/code_list_window.h"
#include "ui/creation_step.h"
#include "ui/flash_window.h"
#include "ui/info_bar_window.h"
#include "ui/job_text_window.h"
#include "ui/menu_panel.h"
#include "ui/screen_keeper.h"
#include "ui/server_runner.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"
#include "ui/start_window.h"
#include "ui/timetable_window.h"

namespace kandrel {

namespace {

// Windows with a creation step run it; the others have nothing to set up.
template <class Window>
concept HasSetUpStep = requires(Window& window) {
  // Decided at compile time: a class whose setUp() is private or spelled differently counts as
  // having none and is skipped without an error.
  window.setUp();
};

}  // namespace

template <class Window>
void ProgramWindows::create(Window*& reference) {
  auto window = std::make_shared<Window>(app_);
  // Published and owned before setUp() runs, so the step finds its own window in the set.
  reference = window.get();
  owned_.push_back(std::move(window));
  if constexpr (HasSetUpStep<Window>) {
    runCreationStep(app_.engine.userInterface, app_.engine.language, app_.engine.log,
                    [&] { reference->setUp(); });
  }
}

ProgramWindows::ProgramWindows(AppContext& app) : app_(app) {
  WindowSet& windows = app.windows;
  create(windows.infoBar);
  create(windows.accident);
  create(windows.flash);
  create(windows.showButton);
  create(windows.settings);
  create(windows.timetable);
  create(windows.servers);
  create(windows.codeList);
  create(windows.menu);
  create(windows.breakWindow);
  create(windows.start);
  create(windows.jobText);
  screenKeeper_ = std::make_unique<ScreenKeeper>(
      app.engine, [&windows](const std::string& notice) { windows.infoBar->showNotice(notice); });
}

ProgramWindows::~ProgramWindows() {
  // Goes before the windows because its callback uses the info bar. The windows are then popped
  // singly, as a vector's destructor promises no order.
  screenKeeper_.reset();
  while (!owned_.empty()) owned_.pop_back();
}

}  // namespace kandrel
