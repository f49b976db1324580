#pragma once

#include <functional>
#include <string>

#include <QObject>

class QScreen;
class QTimer;
class QWidget;

namespace kandrel {

class EngineContext;

// Keeps Kandrel's windows where the driver can see them, by the engine's rules (OverlayScreen,
// screen_placement): every window that opens, moves or grows lies wholly on the screen that shows
// the simulator's window, and all of them follow when the simulator moves to another screen or a
// screen goes away; the visible overlay windows go back on top whenever another window comes to
// the front; once a second while the simulator runs it asks whether the simulator holds the screen
// exclusively, and when that ends for the first time it tells the driver through `tellDriver`.
// It keeps no timer of its own: secondPassed() rides on a tick that wakes the program anyway.
class ScreenKeeper : public QObject {
  Q_OBJECT

 public:
  ScreenKeeper(EngineContext& engine, std::function<void(const std::string&)> tellDriver,
               QObject* parent = nullptr);
  ~ScreenKeeper() override;

  // The screen the overlay lives on now.
  QScreen* overlayScreen() const;
  // Puts every visible window of Kandrel wholly on the overlay's screen.
  void placeAllWindows();
  // Once a second: looks while the simulator runs, and once more after it went (its window gone,
  // the screen no longer held). Without a simulator nothing a look finds can change unnoticed:
  // a program that takes the screen comes to the front, and screens that come and go are told.
  void secondPassed();
  // Who holds the screen, and which screen the simulator's window is on.
  void look();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void askWhoHoldsTheScreen();
  // At the foreground event: on top now, and again once the front has settled.
  void anotherWindowInFront();
  void putOverlayWindowsOnTop();
  void placeWindow(QWidget& window);

  EngineContext& engine_;
  std::function<void(const std::string&)> tellDriver_;
  QTimer* settleTimer_;
  QScreen* lastScreen_ = nullptr;
  bool simulatorSeen_ = false;
};

}  // namespace kandrel
