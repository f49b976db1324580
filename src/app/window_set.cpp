/*
 * Creates the windows one after another and owns them. Each pointer is published in the shared
 * WindowSet before that window's creation handler runs, so a handler can reach its own window and
 * the earlier ones, while the pointers of later windows are still null.
 */
#include "app/window_set.h"

#include "accident/unfallu.h"
#include "app/creation_step.h"
#include "app/engine_context.h"
#include "ibis/mainu.h"
#include "overlay/auftraganzeigenu.h"
#include "overlay/blitzu.h"
#include "overlay/einblendenu.h"
#include "overlay/einstellungenu.h"
#include "overlay/fahrplanu.h"
#include "overlay/infoleisteu.h"
#include "overlay/infosu.h"
#include "overlay/pauseu.h"
#include "overlay/startu.h"
#include "server/serveru.h"

namespace kandrel {

namespace {

// Windows with a creation handler run it; the others have nothing to set up.
template <class Window>
concept HasCreationHandler = requires(Window& window) { window.FormCreate(); };

}  // namespace

template <class Window>
void ProgramWindows::create(Window*& reference) {
  auto window = std::make_unique<Window>(app_);
  reference = window.get();
  // Only the unique_ptr moves, not the window, so reference stays valid; the window is already
  // owned when its handler runs.
  owned_.push_back(std::move(window));
  if constexpr (HasCreationHandler<Window>) {
    runCreationStep(app_.engine.userInterface, [&] { reference->FormCreate(); });
  }
}

ProgramWindows::ProgramWindows(AppContext& app) : app_(app) {
  WindowSet& windows = app.windows;
  create(windows.Infoleiste);
  create(windows.Unfall);
  create(windows.Blitz);
  create(windows.Einblenden);
  create(windows.Einstellungen);
  create(windows.Fahrplan);
  create(windows.Form2);
  create(windows.IBISListe);
  create(windows.Infos);
  create(windows.Pause);
  create(windows.Start);
  create(windows.AuftragAnzeige);
}

// Removing from the back fixes the order, which the vector's own destructor does not promise:
// AuftragAnzeige goes first, Infoleiste last.
ProgramWindows::~ProgramWindows() {
  while (!owned_.empty()) owned_.pop_back();
}

}  // namespace kandrel
