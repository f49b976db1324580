#pragma once

#include <QWidget>
#include <memory>

#include "common/exchange/exchange_files.h"
#include "ui/window_set.h"

class QCheckBox;
class QKeySequenceEdit;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace kandrel {

class OverlayHotkey;

// The settings panel: transparency, refresh rate and position of the overlay, what the info bar
// shows, the hotkey that fades the overlay out and in, the one-way switch for collisions with AI
// traffic, and whether every device on the network may use the remote display. The values live
// in its controls, which the other windows read; "kdlsettings.cfg" keeps them between runs,
// Kandrel's own file ("kandrel-settings.json") keeps the hotkey and the switch.
class SettingsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsPanel(AppContext& app);
  ~SettingsPanel() override;

  void setUp();
  void onShown();

  void applyOpacity();
  void applyHorizontalOffset();
  void applyTop();
  void switchAiCollisionsOff();
  void closePanel();
  void finishDelayedSave();
  void resetPosition();
  // The driver has typed a new hotkey into hotkeyEdit.
  void changeHotkey();
  // allowEveryDeviceBox was switched: served at once and kept in "kandrel-settings.json".
  void switchAllowEveryDevice();

  // Called by the info bar each time it is shown.
  void loadSettings();
  void saveSettings();

  QLabel* transparencyLabel;
  QSlider* opacitySlider;
  QLabel* updateRateLabel;
  QSlider* updateRateSlider;
  QLabel* lowLabel;
  QLabel* highLabel;
  QLabel* positionLabel;
  QSlider* horizontalOffsetSlider;
  QSlider* topSlider;
  // Puts the bar back at the top right corner, where it sits by design.
  QPushButton* resetPositionButton;
  QCheckBox* smallSymbolBox;
  QLabel* smallSymbolLabel;
  QCheckBox* showDelayBox;
  QLabel* showDelayLabel;
  QCheckBox* showSpeedBox;
  QLabel* showSpeedLabel;
  QLabel* hotkeyLabel;
  QKeySequenceEdit* hotkeyEdit;
  QPushButton* aiCollisionsButton;
  // Every device on the network may use the remote display without asking (off by default).
  QCheckBox* allowEveryDeviceBox;
  QLabel* allowEveryDeviceLabel;
  QLabel* allowEveryDeviceMeaning;
  QPushButton* closeButton;
  QTimer* saveTimer;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Switches the delayed save on; a save already counting down is not restarted, so a series of
  // changes is written once, with the values of the moment it is written.
  void startDelayedSave();
  bool confirmAiCollisionsOff();
  exchange::SettingsRanges ranges() const;
  // hotkeyEdit shows the combination in force.
  void showHotkey();

  AppContext& app_;
  std::unique_ptr<OverlayHotkey> hotkey_;
};

}  // namespace kandrel
