#pragma once

#include <QWidget>
#include <memory>

#include "bar/overlay_settings.h"

class QCheckBox;
class QKeySequenceEdit;
class QPushButton;
class QTimer;

namespace kandrel {

class EngineContext;
class OverlayHotkey;

// The settings panel: transparency, refresh rate and position of the overlay, what the info bar
// shows, the hotkey that fades the overlay out and in, the one-way switch for collisions with AI
// traffic, and whether every device on the network may use the remote display. Its sliders and
// boxes edit the overlay's settings (the engine's model, which the other windows follow) and
// show them; a change is saved to "kdlsettings.cfg" after a delay. Kandrel's own file
// ("kandrel-settings.json") keeps the hotkey and the switch.
class SettingsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsPanel(EngineContext& engine);
  ~SettingsPanel() override;

  // Places the panel, gives the position sliders the ranges that keep a bar of `barSize` on the
  // screen and registers the hotkey.
  void setUp(QSize barSize);

 Q_SIGNALS:
  void shown();
  // The global hotkey was pressed.
  void hotkeyPressed();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The control of a setting shows its value.
  void showSetting(OverlaySetting setting);
  // Switches the delayed save on; a save already counting down is not restarted, so a series of
  // changes is written once, with the values of the moment it is written.
  void startDelayedSave();
  void finishDelayedSave();
  void switchAiCollisionsOff();
  bool confirmAiCollisionsOff();
  void closePanel();
  // The bar back at the top right corner, where it sits by design; the panels follow it.
  void resetPosition();
  // The driver has typed a new hotkey into the hotkey edit.
  void changeHotkey();
  // The hotkey edit shows the combination in force.
  void showHotkey();
  // The box for every device was switched: served at once and kept in "kandrel-settings.json".
  void switchAllowEveryDevice();
  // "Never ask": unknown devices are refused and nobody asks the driver about one.
  void switchNeverAsk();

  EngineContext& engine_;
  std::unique_ptr<OverlayHotkey> hotkey_;
  QKeySequenceEdit* hotkeyEdit_;
  QPushButton* aiCollisionsButton_;
  QCheckBox* allowEveryDeviceBox_;
  QCheckBox* neverAskBox_;
  QTimer* saveTimer_;
  OverlaySettings::Subscription settingsHeard_;
};

}  // namespace kandrel
