#pragma once

#include <QWidget>

#include "ui/window_set.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kandrel {

class CockpitAddressChoice;
class DeviceList;
class OverlayAddressRow;

// Pairs a phone or tablet with the browser cockpit: shows the address, the pairing code and a QR
// code of both (scanning it pairs at once), and lets the driver choose another of this computer's
// addresses; makes a new code or forgets every paired device. Says
// when pairing is paused after too many wrong codes. Below, the driver's list of devices: the
// requests that wait, the paired browsers and the allowed remote devices. Both are checked every
// second while shown. Opened from the menu panel, which owns it.
class CockpitWindow : public QWidget {
  Q_OBJECT

 public:
  CockpitWindow(AppContext& app, QWidget* owner);

  void onShown();
  void makeNewCode();
  void forgetDevices();

  QLabel* addressLine;
  QLabel* codeCaption;
  QLabel* codeLine;
  QLabel* pausedLine;
  QLabel* qrPicture;
  QPushButton* newCodeButton;
  QPushButton* forgetButton;
  DeviceList* deviceList;
  OverlayAddressRow* overlayRow;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Address, code, QR code and the pause as they are now.
  void showPairing();
  void showPause();
  // The pause and the device list as they are now.
  void refresh();

  AppContext& app_;
  CockpitAddressChoice* addressChoice_;
  QTimer* refreshTimer_;
};

}  // namespace kandrel
