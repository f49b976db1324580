#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace kandrel {

class CockpitAddressChoice;
class CockpitServer;
class DeviceList;
class EngineContext;
class StreamOverlayAddressRow;

// Pairs a phone or tablet with the browser cockpit: shows the address, the pairing code and a QR
// code of both (scanning it pairs at once), and lets the driver choose another of this computer's
// addresses; makes a new code or forgets every paired device. Says
// when pairing is paused after too many wrong codes. Below, the driver's list of devices: the
// requests that wait, the paired browsers and the allowed remote devices. Both are checked every
// second while shown. Opened from the menu panel, which owns it. `cockpit` is null when the
// cockpit could not listen: the window shows the cockpit's usual port then.
class CockpitWindow : public QWidget {
  Q_OBJECT

 public:
  CockpitWindow(EngineContext& engine, const CockpitServer* cockpit, QWidget* owner);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void onShown();
  void makeNewCode();
  void forgetDevices();
  // Address, code, QR code and the pause as they are now.
  void showPairing();
  void showPause();
  // The pause and the device list as they are now.
  void refresh();

  EngineContext& engine_;
  const CockpitServer* cockpit_;
  QLabel* addressLine_;
  CockpitAddressChoice* addressChoice_;
  QLabel* codeCaption_;
  QLabel* codeLine_;
  QLabel* pausedLine_;
  QLabel* qrPicture_;
  QPushButton* newCodeButton_;
  QPushButton* forgetButton_;
  DeviceList* deviceList_;
  StreamOverlayAddressRow* overlayRow_;
  QTimer* refreshTimer_;
};

}  // namespace kandrel
