#pragma once

#include <QWidget>

#include "app/window_set.h"
#include "common/exchange/exchange_files.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace kandrel {

// The settings panel: transparency, refresh rate and position of the overlay, what the info bar
// shows, and the one-way switch for collisions with AI traffic. The values live in its controls,
// which the other windows read; "kdlsettings.cfg" keeps them between runs.
class TEinstellungen : public QWidget {
  Q_OBJECT

 public:
  explicit TEinstellungen(AppContext& app);

  void FormCreate();
  void FormShow();

  void TrackBar1Change();
  void TrackBar2Change();
  void TrackBar3Change();
  void TrackBar4Change();
  void CheckBox1Change();
  void CheckBox2Change();
  void CheckBox3Change();
  void Button1Click();
  void XClick();
  void Timer1Timer();

  // Called by the info bar each time it is shown.
  void loadSettings();
  void saveSettings();

  QLabel* Label1;
  QSlider* TrackBar1;
  QLabel* Label2;
  QSlider* TrackBar2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QSlider* TrackBar3;
  QSlider* TrackBar4;
  QCheckBox* CheckBox1;
  QLabel* Label6;
  QCheckBox* CheckBox2;
  QLabel* Label7;
  QCheckBox* CheckBox3;
  QLabel* Label8;
  QPushButton* Button1;
  QPushButton* X;
  QTimer* Timer1;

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
