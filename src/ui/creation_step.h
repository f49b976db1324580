#pragma once

#include <exception>
#include <string>

#include "common/log/event_log.h"
#include "common/user_interface.h"
#include "i18n/language.h"

namespace kandrel {

// Runs one step of a window's creation. A step that fails is logged and reported to the driver
// once the event loop runs, in the language of that moment: a message box opened now would hold
// the start-up, and with it the servers and the end request, until someone closed it. The
// start-up goes on with the next step, so one bad file cannot leave the program half made.
template <class Step>
void runCreationStep(UserInterface& ui, const Language& language, EventLog& log, Step&& step) {
  try {
    step();
  } catch (const std::exception& failure) {
    log.note(failure.what());
    ui.post([&ui, &language, what = std::string(failure.what())] {
      ui.showModalMessage(language.errorText(what));
    });
  }
}

}  // namespace kandrel
