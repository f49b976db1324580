#pragma once

#include <memory>

#include <QObject>

#include "bar/overlay_settings.h"
#include "ui/window_captions.h"

class QWidget;

namespace kandrel {

class AccidentTimers;
class AccidentWindow;
class CockpitServer;
class CockpitWindow;
class CodeListWindow;
class EngineContext;
class FlashWindow;
class InfoBarWindow;
class JobTextWindow;
class MenuPanel;
class SettingsPanel;
class ScreenKeeper;
class ShowButtonWindow;
class TimetableWindow;

// The windows whose events concern one another.
struct CoordinatedWindows {
  InfoBarWindow& infoBar;
  AccidentWindow& accident;
  AccidentTimers& accidentTimers;
  FlashWindow& flash;
  ShowButtonWindow& showButton;
  SettingsPanel& settings;
  TimetableWindow& timetable;
  CodeListWindow& codeList;
  MenuPanel& menu;
  JobTextWindow& jobText;
};

// The one place where the windows meet: it listens to their signals and to the overlay's
// settings and does what one window's event means for the others. Fading the overlay out and in,
// both finish buttons, the panels' places beside the bar, the damage line, what the bar's showing
// starts, the timetable after a confirmed schedule, and the captions of the job's language. The
// windows know none of each other.
class WindowCoordinator : public QObject {
  Q_OBJECT

 public:
  // `cockpit` is null when the browser cockpit could not listen.
  WindowCoordinator(EngineContext& engine, const CoordinatedWindows& windows,
                    const CockpitServer* cockpit);
  ~WindowCoordinator() override;

  // The menu panel's fade-out: the overlay goes, the show button comes.
  void fadeOut();
  // The show button's click: the overlay comes back.
  void fadeIn();
  // The hotkey's press: fades a visible overlay out, brings a faded-out one back.
  void toggleOverlay();
  // The menu panel's IBIS code button, which a remote display can press too.
  void toggleIbisCodes();
  // Either finish button: the finish request, and both buttons grey out at once.
  void finishTour();

  CaptionWindows captionWindows() const;
  ScreenKeeper& screenKeeper() { return *screenKeeper_; }

 private:
  void connectInfoBar();
  void connectMenu();
  void connectOtherWindows();
  // Runs `handler` on `sender`'s signal under the guard, `owner` owning a failure's message.
  template <class Sender, class Signal, class Handler>
  void on(Sender* sender, Signal signal, QWidget* owner, Handler handler);

  void barShown();
  void settingChanged(OverlaySetting setting);
  void applyTransparency();
  void applyHorizontalOffset();
  void applyTop();
  void placeMenu();
  void placeSettings();
  void placeJobText();
  void toggleMenu();
  void toggleSettings();
  // Shows a window the driver opened, in front unless the simulator holds the screen exclusively.
  void bringForward(QWidget& window);
  void showTimetable();
  void showCockpit();
  void endProgram();

  EngineContext& engine_;
  CoordinatedWindows windows_;
  const CockpitServer* cockpitServer_;
  // Made at the first click on the menu panel's cockpit button; the menu panel owns it.
  CockpitWindow* cockpit_ = nullptr;
  OverlaySettings::Subscription settingsHeard_;
  std::unique_ptr<ScreenKeeper> screenKeeper_;
};

}  // namespace kandrel
