#pragma once

#include <exception>
#include <string>

#include "common/user_interface.h"
#include "i18n/language.h"

namespace kandrel {

// Runs one step of a window's creation. A step that fails is reported to the driver once and the
// start-up goes on with the next step, so one bad file cannot leave the program half made.
template <class Step>
void runCreationStep(UserInterface& ui, const Language& language, Step&& step) {
  try {
    step();
  } catch (const std::exception& failure) {
    ui.showModalMessage(language.errorText(failure.what()));
  }
}

}  // namespace kandrel
