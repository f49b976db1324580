/*
 * Turns one window's signal into calls on the others. The constructor connects the signals through
 * on(), which runs each handler under the guard, and then subscribes to the overlay's settings.
 * The info bar's showing sets off the start-up work in barShown(); a changed setting moves or
 * blends the windows through settingChanged(); clicks open, close or fade them. Whether the
 * overlay is faded out is read from the bar's visibility.
 */
#include "ui/window_coordinator.h"

#include <iostream>

#include <QCoreApplication>

#include "bar/panel_placement.h"
#include "context/engine_context.h"
#include "platform/executable_path.h"
#include "ui/accident_timers.h"
#include "ui/accident_window.h"
#include "ui/cockpit_window.h"
#include "ui/code_list_window.h"
#include "ui/flash_window.h"
#include "ui/handler_guard.h"
#include "ui/info_bar_window.h"
#include "ui/job_text_window.h"
#include "ui/menu_panel.h"
#include "ui/overlay_look.h"
#include "ui/screen_keeper.h"
#include "ui/settings_panel.h"
#include "ui/show_button_window.h"
#include "ui/timetable_window.h"

namespace kandrel {

namespace {

Box boxOf(const QWidget& window) {
  return {window.x(), window.y(), window.width(), window.height()};
}

ScreenSize screenSize() {
  const QRect screen = screenArea();
  return {screen.width(), screen.height()};
}

void toggleVisible(QWidget& window) { window.setVisible(!window.isVisible()); }

}  // namespace

WindowCoordinator::WindowCoordinator(EngineContext& engine, const CoordinatedWindows& windows,
                                     const CockpitServer* cockpit)
    : engine_(engine),
      windows_(windows),
      cockpitServer_(cockpit),
      screenKeeper_(std::make_unique<ScreenKeeper>(
          engine, [this](const std::string& notice) { windows_.infoBar.showNotice(notice); })) {
  // Connected in the body, when windows_ and screenKeeper_ are ready for the handlers that use
  // them.
  connectInfoBar();
  connectMenu();
  connectOtherWindows();
  settingsHeard_ =
      engine_.overlaySettings.listen([this](OverlaySetting setting) { settingChanged(setting); });
}

// Defined here because the header only declares ScreenKeeper, and deleting it through the
// unique_ptr needs the complete type.
WindowCoordinator::~WindowCoordinator() = default;

template <class Sender, class Signal, class Handler>
void WindowCoordinator::on(Sender* sender, Signal signal, QWidget* owner, Handler handler) {
  // With this object as the context, the connections end when it is destroyed, and a signal
  // emitted in another thread is queued to this one's thread. The handler gets every value the
  // signal carries, so its parameters must match them.
  connect(sender, signal, this, [this, owner, handler](auto&&... values) {
    runGuarded(owner, engine_.language, [&] { handler(values...); });
  });
}

void WindowCoordinator::connectInfoBar() {
  InfoBarWindow* bar = &windows_.infoBar;
  on(bar, &InfoBarWindow::shown, bar, [this] { barShown(); });
  on(bar, &InfoBarWindow::menuClicked, bar, [this] { toggleMenu(); });
  on(bar, &InfoBarWindow::finishClicked, bar, [this] { finishTour(); });
  on(bar, &InfoBarWindow::scheduleConfirmed, bar,
     [this] { windows_.timetable.loadTimetableImage(); });
  on(bar, &InfoBarWindow::finishAllowedChanged, bar,
     [this](bool allowed) { windows_.menu.setFinishAllowed(allowed); });
}

void WindowCoordinator::connectMenu() {
  MenuPanel* menu = &windows_.menu;
  on(menu, &MenuPanel::shown, menu, [this] { placeMenu(); });
  on(menu, &MenuPanel::finishClicked, menu, [this] { finishTour(); });
  on(menu, &MenuPanel::fadeOutClicked, menu, [this] { fadeOut(); });
  on(menu, &MenuPanel::settingsClicked, menu, [this] { toggleSettings(); });
  on(menu, &MenuPanel::cockpitClicked, menu, [this] { showCockpit(); });
  on(menu, &MenuPanel::timetableClicked, menu, [this] { showTimetable(); });
  on(menu, &MenuPanel::destinationCodesClicked, menu,
     [this] { windows_.codeList.toggle(CodeListWindow::Grid::destinations); });
  on(menu, &MenuPanel::ibisCodesClicked, menu, [this] { toggleIbisCodes(); });
  on(menu, &MenuPanel::jobTextClicked, menu, [this] { toggleVisible(windows_.jobText); });
}

void WindowCoordinator::connectOtherWindows() {
  on(&windows_.settings, &SettingsPanel::shown, &windows_.settings, [this] { placeSettings(); });
  // A press comes posted from the hotkey's thread, owned by no window.
  on(&windows_.settings, &SettingsPanel::hotkeyPressed, nullptr, [this] { toggleOverlay(); });
  on(&windows_.showButton, &ShowButtonWindow::showClicked, &windows_.showButton,
     [this] { fadeIn(); });
  on(&windows_.jobText, &JobTextWindow::shown, &windows_.jobText, [this] { placeJobText(); });
  AccidentTimers* accidents = &windows_.accidentTimers;
  on(accidents, &AccidentTimers::damageLineShown, nullptr,
     [this](const std::string& text) { windows_.infoBar.showDamageLine(text); });
  on(accidents, &AccidentTimers::damageLineReleased, nullptr,
     [this] { windows_.infoBar.releaseDamageLine(); });
  on(accidents, &AccidentTimers::flashDue, nullptr, [this] { windows_.flash.show(); });
  on(accidents, &AccidentTimers::endRequested, nullptr, [this] { endProgram(); });
  on(accidents, &AccidentTimers::watcherTicked, nullptr, [this] { screenKeeper_->secondPassed(); });
}

CaptionWindows WindowCoordinator::captionWindows() const {
  // Filled by position: the order must be that of CaptionWindows' members. All are QWidget
  // pointers, so two swapped entries would still compile and put captions on the wrong window.
  return {&windows_.codeList, &windows_.menu,       &windows_.infoBar,
          &windows_.settings, &windows_.showButton, &windows_.accident};
}

// The captions in the job's language, the bar's texts, the overlay's settings, the program's
// timers and the firewall rules, in that order.
void WindowCoordinator::barShown() {
  // A caption without its control throws from WindowCaptions. The captions after it are then
  // skipped, but the steps below still run.
  try {
    WindowCaptions captions(captionWindows());
    if (engine_.language.applyLanguage(captions) == Language::ApplyResult::passengerLimitInvalid) {
      engine_.log.note("auftragInfos.cfg: the passenger limit on line 3 is no whole number");
    }
  } catch (const std::exception&) {
    // The captions keep their texts; the bar works as before.
  }
  windows_.infoBar.showStartTexts();
  engine_.overlaySettings.load();
  // Comes after load(), since the bar reads several settings only when it refreshes and should
  // find the loaded values there.
  windows_.infoBar.startRefreshing();
  windows_.accidentTimers.startWatching();
  // Left to the end, so a failure and its modal message come when the bar is already refreshing
  // and the watcher has been started.
  if (!engine_.firewallRegistration.registerRules(platform::executablePath(), std::cout)) {
    engine_.log.note("the firewall rules could not be registered");
    engine_.userInterface.showModalMessage(engine_.language.text(TextKey::firewallError));
  }
}

void WindowCoordinator::settingChanged(OverlaySetting setting) {
  switch (setting) {
    case OverlaySetting::transparency:
      return applyTransparency();
    case OverlaySetting::horizontalOffset:
      return applyHorizontalOffset();
    case OverlaySetting::top:
      return applyTop();
    default:
      // The bar reads the others at its next refresh, the show button at its next showing.
      return;
  }
}

void WindowCoordinator::applyTransparency() {
  const int alpha = engine_.overlaySettings.values().transparency;
  // The element type is spelled out because the pointers are of different window classes, from
  // which no common type can be deduced. The timetable is not in the list, being an ordinary
  // window that is not blended.
  for (QWidget* window :
       std::initializer_list<QWidget*>{&windows_.infoBar, &windows_.settings, &windows_.jobText,
                                       &windows_.codeList, &windows_.menu}) {
    setAlphaBlend(*window, alpha);
  }
}

void WindowCoordinator::applyHorizontalOffset() {
  QWidget& bar = windows_.infoBar;
  QWidget& menu = windows_.menu;
  QWidget& jobText = windows_.jobText;
  const auto placement =
      placeSideways(screenArea().width(), engine_.overlaySettings.values().horizontalOffset,
                    bar.width(), menu.width(), jobText.width());
  bar.move(placement.barLeft, bar.y());
  menu.move(placement.menuLeft, menu.y());
  // A job text window that is open stays where it is; placeJobText() gives it a place when it is
  // next shown.
  if (!jobText.isVisible()) jobText.move(placement.jobTextLeft, jobText.y());
}

// Changes the tops alone and keeps each left edge, while applyHorizontalOffset() does the reverse,
// so the two settings can change in either order without undoing each other.
void WindowCoordinator::applyTop() {
  QWidget& bar = windows_.infoBar;
  QWidget& menu = windows_.menu;
  const auto placement = placeAtHeight(screenArea().height(), engine_.overlaySettings.values().top,
                                       bar.height(), menu.height());
  bar.move(bar.x(), placement.barTop);
  menu.move(menu.x(), placement.menuTop);
}

// Runs at each showing, because the top depends on where the bar stands and how high it is at that
// moment. The left edge stays as applyHorizontalOffset() set it.
void WindowCoordinator::placeMenu() {
  QWidget& menu = windows_.menu;
  menu.move(menu.x(),
            menuTopBesideBar(boxOf(windows_.infoBar), menu.height(), screenArea().height()));
}

void WindowCoordinator::placeSettings() {
  QWidget& panel = windows_.settings;
  const Point place = settingsPanelPlace(screenSize(), boxOf(windows_.infoBar),
                                         windows_.menu.height(), panel.width(), panel.height(),
                                         engine_.overlaySettings.values().horizontalOffset);
  panel.move(place.left, place.top);
}

void WindowCoordinator::placeJobText() {
  QWidget& jobText = windows_.jobText;
  const Point place = jobTextPlace(screenSize(), boxOf(windows_.infoBar), boxOf(jobText));
  jobText.move(place.left, place.top);
}

void WindowCoordinator::toggleMenu() {
  toggleVisible(windows_.menu);
  // Needed on closing as well as on opening: the click went to the overlay, and the driver's keys
  // are meant for the simulator.
  focusSimulator(engine_);
}

void WindowCoordinator::toggleSettings() {
  toggleVisible(windows_.settings);
  focusSimulator(engine_);
}

void WindowCoordinator::bringForward(QWidget& window) {
  window.show();
  bringToFront(window, engine_);
}

void WindowCoordinator::showTimetable() { bringForward(windows_.timetable); }

void WindowCoordinator::toggleIbisCodes() { windows_.codeList.toggle(CodeListWindow::Grid::trips); }

void WindowCoordinator::showCockpit() {
  // Later clicks reuse the same window. The pointer is not cleared when the menu panel deletes it,
  // so this must not run after the menu is gone.
  if (cockpit_ == nullptr) cockpit_ = new CockpitWindow(engine_, cockpitServer_, &windows_.menu);
  bringForward(*cockpit_);
}

void WindowCoordinator::fadeOut() {
  if (windows_.codeList.isVisible()) windows_.codeList.hide();
  if (windows_.jobText.isVisible()) windows_.jobText.hide();
  windows_.infoBar.hide();
  windows_.showButton.show();
  windows_.menu.hide();
  focusSimulator(engine_);
}

// Shows just the bar again: the menu, the code list and the job text that fadeOut() hid stay
// closed until they are opened anew.
void WindowCoordinator::fadeIn() {
  windows_.infoBar.show();
  windows_.showButton.hide();
  focusSimulator(engine_);
}

void WindowCoordinator::toggleOverlay() {
  // The bar's own visibility is the state, with no flag beside it, so the hotkey stays in step
  // with fades made by the menu or the show button.
  if (windows_.infoBar.isVisible()) {
    fadeOut();
  } else {
    fadeIn();
  }
}

void WindowCoordinator::finishTour() {
  const auto outcome = engine_.tourFinish.request(
      engine_.reader(), engine_.store.get(slot::tankLevel),
      windows_.accidentTimers.excusedAccidentCount(), engine_.programDir);
  // The one outcome that stops here, leaving the job text open. After any other, the bar is
  // rendered again, and the menu's finish button follows through the bar's finishAllowedChanged
  // signal.
  if (outcome == TourFinish::Outcome::tourNotComplete) {
    engine_.userInterface.showModalMessage(engine_.language.text(TextKey::finishFirst));
    return;
  }
  // Both finish buttons grey out now, not at the next tick; the career application's
  // "buttonenable.anfrage" enables them again.
  windows_.infoBar.render();
  windows_.jobText.hide();
}

void WindowCoordinator::endProgram() {
  // exit() only tells the event loop to end and then returns, so the refreshing is stopped first
  // and no further refresh starts on the way out.
  windows_.infoBar.stopRefreshing();
  QCoreApplication::exit(0);
}

}  // namespace kandrel
