/*
 * One global key combination is kept registered with the platform, and its presses are turned into
 * calls of the given function on the user-interface thread. Starting takes the combination from
 * the settings; a change tries the new one first and writes it to the settings only if it is kept.
 * Both go through the same registration step, which records whether it worked and notes the
 * outcome in the log.
 */
#include "ui/overlay_hotkey.h"

#include "common/exchange/kandrel_settings.h"
#include "common/key_combination_text.h"
#include "common/user_interface.h"
#include "context/engine_context.h"

namespace kandrel {

using platform::HotkeyRegistration;

OverlayHotkey::OverlayHotkey(EngineContext& engine, std::function<void()> press)
    : engine_(engine),
      press_(std::move(press)),
      combination_(kDefaultHotkey),
      alive_(std::make_shared<OverlayHotkey*>(this)) {}

OverlayHotkey::~OverlayHotkey() {
  if (engine_.platform.hotkey) engine_.platform.hotkey->unregisterHotkey();
}

void OverlayHotkey::start() {
  // The engine context read the file at start and noted what it lacks; no second note here.
  combination_ = readKandrelSettings(engine_.programDir, noEventLog()).hotkey;
  registerCombination(combination_);
}

void OverlayHotkey::change(const platform::KeyCombination& combination) {
  if (combination == combination_) return;
  // Read before the attempt below, which overwrites the flag with its own result.
  const bool workedBefore = registered_;
  const HotkeyRegistration result = registerCombination(combination);
  // A taken combination is dropped even if the old one never worked. An unavailable one is dropped
  // only if the old one worked, which is then registered again.
  const bool kept = result == HotkeyRegistration::registered ||
                    (result == HotkeyRegistration::unavailable && !workedBefore);
  if (!kept) {
    if (workedBefore) registerCombination(combination_);
    return;
  }
  // Set before saving, since the lambda writes this member to the settings.
  combination_ = combination;
  changeKandrelSettings(engine_.programDir,
                        [this](KandrelSettings& settings) { settings.hotkey = combination_; });
}

HotkeyRegistration OverlayHotkey::registerCombination(const platform::KeyCombination& combination) {
  // The callbacks capture this reference and a weak pointer instead of the object itself, so a
  // press or message that arrives after its destruction does not touch it.
  EngineContext& engine = engine_;
  const std::string text = keyCombinationText(combination);
  if (!engine.platform.hotkey) return HotkeyRegistration::unavailable;
  // Runs on the backend's thread: the press is handed to the user-interface thread.
  const std::weak_ptr<OverlayHotkey*> hotkey = alive_;
  const HotkeyRegistration result =
      engine.platform.hotkey->registerHotkey(combination, [&engine, hotkey] {
        engine.userInterface.post([hotkey] {
          if (const auto alive = hotkey.lock()) (*alive)->press_();
        });
      });
  registered_ = result == HotkeyRegistration::registered;
  switch (result) {
    case HotkeyRegistration::registered:
      engine.log.note("Hotkey " + text + " registered");
      break;
    case HotkeyRegistration::taken:
      engine.log.note("Hotkey " + text + " is taken by another program");
      // Shown once the event loop runs, in the job's language of that moment.
      engine.userInterface.post([&engine, text] {
        engine.userInterface.showModalMessage(engine.language.textWith(TextKey::hotkeyTaken, text));
      });
      break;
    case HotkeyRegistration::unavailable:
      engine.log.note("Hotkey " + text +
                      " not registered: the system offers no global hotkey for it");
      break;
  }
  return result;
}

}  // namespace kandrel
