#pragma once

#include <QWidget>

#include "common/exchange/exchange_files.h"
#include "ui/window_set.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace kandrel {

// The settings panel: transparency, refresh rate and position of the overlay, what the info bar
// shows, and the one-way switch for collisions with AI traffic. The values live in its controls,
// which the other windows read; "kdlsettings.cfg" keeps them between runs.
class SettingsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsPanel(AppContext& app);

  void setUp();
  void onShown();

  void applyOpacity();
  void applyHorizontalOffset();
  void applyTop();
  void switchAiCollisionsOff();
  void closePanel();
  void finishDelayedSave();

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
  QCheckBox* smallSymbolBox;
  QLabel* smallSymbolLabel;
  QCheckBox* showDelayBox;
  QLabel* showDelayLabel;
  QCheckBox* showSpeedBox;
  QLabel* showSpeedLabel;
  QPushButton* aiCollisionsButton;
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

  AppContext& app_;
};

}  // namespace kandrel
