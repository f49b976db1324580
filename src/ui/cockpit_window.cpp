#include "ui/cockpit_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "context/engine_context.h"
#include "cockpit/cockpit_server.h"
#include "cockpit/lan_address.h"
#include "ui/cockpit_address_choice.h"
#include "ui/control_font.h"
#include "ui/device_list.h"
#include "ui/handler_guard.h"
#include "ui/overlay_address_row.h"
#include "ui/qr_picture.h"
#include "ui/server_runner.h"

namespace kandrel {
namespace {

constexpr int kQrModulePixels = 6;

QLabel* makeLine(QWidget* window, const char* name, int pixels, FontWeight weight) {
  auto* line = new QLabel(window);
  line->setObjectName(QString::fromLatin1(name));
  line->setAlignment(Qt::AlignCenter);
  line->setTextFormat(Qt::PlainText);
  line->setTextInteractionFlags(Qt::TextSelectableByMouse);
  setFontPixels(*line, pixels, weight);
  return line;
}

}  // namespace

CockpitWindow::CockpitWindow(AppContext& app, QWidget* owner)
    : QWidget(owner, Qt::Window), app_(app) {
  setObjectName(QStringLiteral("cockpitWindow"));
  // White, so that a phone's camera finds the QR code.
  setStyleSheet(QStringLiteral("background: white; color: black;"));

  addressLine = makeLine(this, "addressLine", 18, FontWeight::bold);
  codeCaption = makeLine(this, "codeCaption", 14, FontWeight::normal);
  codeLine = makeLine(this, "codeLine", 36, FontWeight::bold);
  pausedLine = makeLine(this, "pausedLine", 14, FontWeight::bold);
  pausedLine->setWordWrap(true);
  pausedLine->setStyleSheet(QStringLiteral("color: #b00000;"));
  qrPicture = new QLabel(this);
  qrPicture->setObjectName(QStringLiteral("qrPicture"));
  qrPicture->setAlignment(Qt::AlignCenter);
  newCodeButton = new QPushButton(this);
  newCodeButton->setObjectName(QStringLiteral("newCodeButton"));
  forgetButton = new QPushButton(this);
  forgetButton->setObjectName(QStringLiteral("forgetButton"));
  deviceList = new DeviceList(app_, this);
  addressChoice_ = new CockpitAddressChoice(
      app_.engine, [this] { showPairing(); }, this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(addressLine);
  layout->addWidget(addressChoice_);
  layout->addWidget(qrPicture);
  layout->addWidget(codeCaption);
  layout->addWidget(codeLine);
  layout->addWidget(pausedLine);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(newCodeButton);
  buttons->addWidget(forgetButton);
  layout->addLayout(buttons);
  layout->addWidget(deviceList);
  overlayRow = new OverlayAddressRow(app_.engine.language, this);
  layout->addWidget(overlayRow);

  onClick(newCodeButton, this, app_.engine.language, &CockpitWindow::makeNewCode);
  onClick(forgetButton, this, app_.engine.language, &CockpitWindow::forgetDevices);

  // Wrong codes and devices come from the network at any time; the window only looks while shown.
  refreshTimer_ = new QTimer(this);
  refreshTimer_->setInterval(1000);
  connect(refreshTimer_, &QTimer::timeout, this,
          [this] { runGuarded(this, app_.engine.language, [this] { refresh(); }); });
}

void CockpitWindow::hideEvent(QHideEvent* event) {
  refreshTimer_->stop();
  QWidget::hideEvent(event);
}

void CockpitWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, app_.engine.language, *event, [this] { onShown(); });
  refreshTimer_->start();
}

void CockpitWindow::onShown() {
  const Language& language = app_.engine.language;
  setWindowTitle(QString::fromStdString("Kandrel " + language.cockpitText()));
  codeCaption->setText(QString::fromStdString(language.cockpitPairingCodeText()));
  newCodeButton->setText(QString::fromStdString(language.cockpitNewCodeText()));
  forgetButton->setText(QString::fromStdString(language.cockpitForgetDevicesText()));
  // The system may have changed its addresses since the last showing.
  addressChoice_->showAddresses();
  showPairing();
}

void CockpitWindow::makeNewCode() {
  app_.engine.cockpitPairing.makeNewCode();
  showPairing();
}

void CockpitWindow::forgetDevices() {
  app_.engine.cockpitPairing.forgetDevices();
  deviceList->refresh();
}

void CockpitWindow::refresh() {
  showPause();
  if (!deviceList->refresh()) return;
  // New rows need room: the window grows to show them whole instead of squeezing every row to
  // its least height, which cuts the buttons. Qt shows new rows only once the event loop runs,
  // and only shown rows count.
  QTimer::singleShot(0, this, [this] { resize(size().expandedTo(sizeHint())); });
}

void CockpitWindow::showPairing() {
  const CockpitServer* cockpit = app_.windows.servers->cockpit();
  const std::uint16_t port = cockpit ? cockpit->port() : kCockpitPort;
  const std::string host = app_.engine.cockpitAddresses.announced().address;
  const std::string code = app_.engine.cockpitPairing.code();
  addressLine->setText(QString::fromStdString(cockpitAddress(host, port)));
  codeLine->setText(QString::fromStdString(code));
  refresh();
  qrPicture->setPixmap(QPixmap::fromImage(kandrel::qrPicture(
      cockpitPairingLink(host, port, code, app_.engine.language.languageCode()), kQrModulePixels)));
  overlayRow->showAddress(port);
}

void CockpitWindow::showPause() {
  const bool paused = app_.engine.cockpitPairing.paused();
  pausedLine->setText(
      paused ? QString::fromStdString(app_.engine.language.cockpitPairingPausedText()) : QString());
  pausedLine->setVisible(paused);
}

}  // namespace kandrel
