#pragma once

#include <memory>
#include <vector>

namespace kandrel {

class EngineContext;

class InfoBarWindow;
class AccidentWindow;
class FlashWindow;
class ShowButtonWindow;
class SettingsPanel;
class TimetableWindow;
class ServerRunner;
class CodeListWindow;
class MenuPanel;
class BreakWindow;
class StartWindow;
class JobTextWindow;
class ScreenKeeper;

// The program's eleven windows and its server runner, one instance each, in the order they are
// created. A reference is
// set once, right after its window was constructed, and never changed; the windows live until the
// program ends and are owned by Qt (the info bar is the main window, the others have no parent
// and are deleted by the program at exit).
struct WindowSet {
  InfoBarWindow* infoBar = nullptr;
  AccidentWindow* accident = nullptr;
  FlashWindow* flash = nullptr;
  ShowButtonWindow* showButton = nullptr;
  SettingsPanel* settings = nullptr;
  TimetableWindow* timetable = nullptr;
  ServerRunner* servers = nullptr;
  CodeListWindow* codeList = nullptr;
  MenuPanel* menu = nullptr;
  BreakWindow* breakWindow = nullptr;
  StartWindow* start = nullptr;
  JobTextWindow* jobText = nullptr;
};

// What every window is constructed with: the engine context and the other windows.
//
// Convention for every window class W:
//   explicit W(AppContext& app);   // builds the controls only, creates no other object
//   void setUp();                  // the creation step, where a window has one; the program calls
//                                  // it right after the constructor, before the next window exists
//   void onShown();                // what a window does each time it is shown, from showEvent
// Controls and timers are public members named for their role (clockLine, finishButton,
// refreshTimer...), so other windows and the tests reach them. Timer intervals are the design
// values; tests set shorter ones on the timer members.
struct AppContext {
  EngineContext& engine;
  WindowSet windows;
};

}  // namespace kandrel

namespace kandrel {

// Creates the eleven windows and the server runner in their fixed order, each creation step running
// before the next one is constructed, and owns them. A creation step that fails is reported once
// and the start-up goes on. Destroying it deletes them in reverse order.
class ProgramWindows {
 public:
  explicit ProgramWindows(AppContext& app);
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  ScreenKeeper& screenKeeper() { return *screenKeeper_; }

 private:
  template <class Window>
  void create(Window*& reference);

  AppContext& app_;
  // Windows and the server runner alike; each is deleted as what it is.
  std::vector<std::shared_ptr<void>> owned_;
  // Keeps the windows in the driver's sight; made last, ended first.
  std::unique_ptr<ScreenKeeper> screenKeeper_;
};

}  // namespace kandrel
