/*
 * Shows what a device needs for pairing and keeps the changing parts current. showPairing() draws
 * the address, the code, the QR picture and the overlay row; it runs when the window is shown,
 * after a new code, after forgetting and after another address is picked. refresh() brings the
 * pause line and the device list up to date, called by showPairing() and by a one-second timer
 * that runs between showEvent() and hideEvent(). The values are read from the engine each time, so
 * the window keeps none that could go stale.
 */
#include "ui/cockpit_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "cockpit/cockpit_server.h"
#include "cockpit/lan_address.h"
#include "context/engine_context.h"
#include "ui/cockpit_address_choice.h"
#include "ui/control_font.h"
#include "ui/device_list.h"
#include "ui/handler_guard.h"
#include "ui/qr_picture.h"
#include "ui/stream_overlay_address_row.h"

namespace kandrel {
namespace {

constexpr int kQrModulePixels = 6;

// Plain text keeps Qt from reading a string as rich text. The mouse can select the line, so that
// an address or code can be copied.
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

// The owner deletes this window as its parent, while Qt::Window keeps it a window of its own
// instead of a part of the owner.
CockpitWindow::CockpitWindow(EngineContext& engine, const CockpitServer* cockpit, QWidget* owner)
    : QWidget(owner, Qt::Window), engine_(engine), cockpit_(cockpit) {
  setObjectName(QStringLiteral("cockpitWindow"));
  // White, so that a phone's camera finds the QR code.
  setStyleSheet(QStringLiteral("background: white; color: black;"));

  addressLine_ = makeLine(this, "addressLine", 18, FontWeight::bold);
  codeCaption_ = makeLine(this, "codeCaption", 14, FontWeight::normal);
  codeLine_ = makeLine(this, "codeLine", 36, FontWeight::bold);
  pausedLine_ = makeLine(this, "pausedLine", 14, FontWeight::bold);
  pausedLine_->setWordWrap(true);
  pausedLine_->setStyleSheet(QStringLiteral("color: #b00000;"));
  qrPicture_ = new QLabel(this);
  qrPicture_->setObjectName(QStringLiteral("qrPicture"));
  qrPicture_->setAlignment(Qt::AlignCenter);
  newCodeButton_ = new QPushButton(this);
  newCodeButton_->setObjectName(QStringLiteral("newCodeButton"));
  forgetButton_ = new QPushButton(this);
  forgetButton_->setObjectName(QStringLiteral("forgetButton"));
  deviceList_ = new DeviceList(engine_, this);
  // showPairing() also writes to overlayRow_, which is created further down. That works because
  // the callback runs only on a pick, after construction.
  addressChoice_ = new CockpitAddressChoice(
      engine_, [this] { showPairing(); }, this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(addressLine_);
  layout->addWidget(addressChoice_);
  layout->addWidget(qrPicture_);
  layout->addWidget(codeCaption_);
  layout->addWidget(codeLine_);
  layout->addWidget(pausedLine_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(newCodeButton_);
  buttons->addWidget(forgetButton_);
  layout->addLayout(buttons);
  layout->addWidget(deviceList_);
  overlayRow_ = new StreamOverlayAddressRow(engine_.language, this);
  layout->addWidget(overlayRow_);

  onClick(newCodeButton_, this, engine_.language, &CockpitWindow::makeNewCode);
  onClick(forgetButton_, this, engine_.language, &CockpitWindow::forgetDevices);

  // Wrong codes and devices come from the network at any time; the window only looks while shown.
  refreshTimer_ = new QTimer(this);
  refreshTimer_->setInterval(1000);
  connect(refreshTimer_, &QTimer::timeout, this,
          [this] { runGuarded(this, engine_.language, [this] { refresh(); }); });
}

void CockpitWindow::hideEvent(QHideEvent* event) {
  refreshTimer_->stop();
  QWidget::hideEvent(event);
}

void CockpitWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  runShowHandler(this, engine_.language, *event, [this] { onShown(); });
  // hideEvent() stops the timer, so each show event has to start it again.
  refreshTimer_->start();
}

// The captions are set here and not in the constructor, so that they follow the language in use at
// each showing.
void CockpitWindow::onShown() {
  const Language& language = engine_.language;
  setWindowTitle(QString::fromStdString("Kandrel " + language.text(TextKey::cockpit)));
  codeCaption_->setText(QString::fromStdString(language.text(TextKey::cockpitPairingCode)));
  newCodeButton_->setText(QString::fromStdString(language.text(TextKey::cockpitNewCode)));
  forgetButton_->setText(QString::fromStdString(language.text(TextKey::cockpitForgetDevices)));
  // The system may have changed its addresses since the last showing.
  addressChoice_->showAddresses();
  showPairing();
}

void CockpitWindow::makeNewCode() {
  engine_.cockpitPairing.makeNewCode();
  showPairing();
}

void CockpitWindow::forgetDevices() {
  engine_.cockpitPairing.forgetDevices();
  // Forgetting makes a new code, too.
  showPairing();
  deviceList_->refresh();
}

void CockpitWindow::refresh() {
  showPause();
  // When the list reports no change, the window keeps its size. Otherwise it only grows, in each
  // direction by itself: 400 by 600 with a size hint of 450 by 500 becomes 450 by 600.
  if (!deviceList_->refresh()) return;
  // New rows need room: the window grows to show them whole instead of squeezing every row to
  // its least height, which cuts the buttons. Qt shows new rows only once the event loop runs,
  // and only shown rows count.
  QTimer::singleShot(0, this, [this] { resize(size().expandedTo(sizeHint())); });
}

void CockpitWindow::showPairing() {
  // Port, host and code are read once and used for both the text lines and the link, so that the
  // QR code says the same as the lines.
  const std::uint16_t port = cockpit_ ? cockpit_->port() : kCockpitPort;
  const std::string host = engine_.cockpitAddresses.announced().address;
  const std::string code = engine_.cockpitPairing.code();
  addressLine_->setText(QString::fromStdString(cockpitAddress(host, port)));
  codeLine_->setText(QString::fromStdString(code));
  refresh();
  // The link carries the language code too, so the picture can change while address and code stay
  // the same.
  qrPicture_->setPixmap(QPixmap::fromImage(kandrel::qrPicture(
      cockpitPairingLink(host, port, code, engine_.language.languageCode()), kQrModulePixels)));
  // Gets the port alone, so picking another address makes no difference to this call.
  overlayRow_->showAddress(port);
}

void CockpitWindow::showPause() {
  const bool paused = engine_.cockpitPairing.paused();
  pausedLine_->setText(
      paused ? QString::fromStdString(engine_.language.text(TextKey::cockpitPairingPaused))
             : QString());
  // A hidden label takes no room in the layout, so the lines below move up when the pause ends.
  pausedLine_->setVisible(paused);
}

}  // namespace kandrel
