#pragma once

#include <memory>
#include <vector>

class QWidget;

namespace kandrel {

class EngineContext;

class TInfoleiste;
class TUnfall;
class TBlitz;
class TEinblenden;
class TEinstellungen;
class TFahrplan;
class TForm2;
class TIBISListe;
class TInfos;
class TPause;
class TStart;
class TAuftragAnzeige;

// The program's twelve windows, one instance each, in the order they are created. A reference is
// set once, right after its window was constructed, and never changed; the windows live until the
// program ends and are owned by Qt (the info bar is the main window, the others have no parent
// and are deleted by the program at exit).
struct WindowSet {
  TInfoleiste* Infoleiste = nullptr;
  TUnfall* Unfall = nullptr;
  TBlitz* Blitz = nullptr;
  TEinblenden* Einblenden = nullptr;
  TEinstellungen* Einstellungen = nullptr;
  TFahrplan* Fahrplan = nullptr;
  TForm2* Form2 = nullptr;
  TIBISListe* IBISListe = nullptr;
  TInfos* Infos = nullptr;
  TPause* Pause = nullptr;
  TStart* Start = nullptr;
  TAuftragAnzeige* AuftragAnzeige = nullptr;
};

// What every window is constructed with: the engine context and the other windows.
//
// Convention for every window class T:
//   explicit T(AppContext& app);   // builds the controls only, creates no other object
//   void FormCreate();             // the creation handler; the program calls it right after the
//                                  // constructor, before the next window exists
//   void FormShow();               // the show handler, called from showEvent
// Controls and timers are public members with their design names (Label2, Button1, Timer1...), so
// other windows and the tests reach them as the design does. Timer intervals are the design values;
// tests set shorter ones on the timer members.
struct AppContext {
  EngineContext& engine;
  WindowSet windows;
};

}  // namespace kandrel

namespace kandrel {

// Creates the twelve windows in their fixed order, each creation handler running before the next
// window is constructed, and owns them. A creation handler that fails is reported once and the
// start-up goes on. Destroying it deletes the windows in reverse order.
class ProgramWindows {
 public:
  explicit ProgramWindows(AppContext& app);
  ~ProgramWindows();
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

 private:
  template <class Window>
  void create(Window*& reference);

  AppContext& app_;
  std::vector<std::unique_ptr<QWidget>> owned_;
};

}  // namespace kandrel
