#pragma once

#include <QWidget>

#include "ui/window_set.h"

class QLabel;
class QPushButton;

namespace kandrel {

// Pairs a phone or tablet with the browser cockpit: shows the address, the pairing code and a QR
// code of both (scanning it pairs at once); makes a new code or forgets every paired device.
// Opened from the menu panel, which owns it.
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
  QLabel* qrPicture;
  QPushButton* newCodeButton;
  QPushButton* forgetButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Address, code and QR code as they are now.
  void showPairing();

  AppContext& app_;
};

}  // namespace kandrel
