/*
 * Builds a title, an address with a copy button beside it and a line of usage below. The
 * constructor leaves all of them without text; showAddress fills them from the port and the
 * language, and can be called again when either changes. Copying takes the address from the label,
 * so showAddress has to come first.
 */
#include "ui/overlay_address_row.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "cockpit/overlay_page.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"

namespace kandrel {

// The language is kept by reference and must outlive the row.
OverlayAddressRow::OverlayAddressRow(const Language& language, QWidget* parent)
    : QWidget(parent), language_(language) {
  setObjectName(QStringLiteral("overlayAddressRow"));
  titleLine = new QLabel(this);
  titleLine->setObjectName(QStringLiteral("overlayTitleLine"));
  setFontPixels(*titleLine, 14, FontWeight::bold);
  addressLine = new QLabel(this);
  addressLine->setObjectName(QStringLiteral("overlayAddressLine"));
  addressLine->setTextFormat(Qt::PlainText);
  // Lets the driver mark the address with the mouse as well, as an alternative to the button.
  addressLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
  copyButton = new QPushButton(this);
  copyButton->setObjectName(QStringLiteral("overlayCopyButton"));
  usageLine = new QLabel(this);
  usageLine->setObjectName(QStringLiteral("overlayUsageLine"));
  usageLine->setWordWrap(true);

  auto* layout = new QGridLayout(this);
  // Apart from the pairing above it: the overlay needs none on this computer.
  layout->setContentsMargins(0, 12, 0, 0);
  // Title and usage span both columns; the address and its button share the row between them.
  layout->addWidget(titleLine, 0, 0, 1, 2);
  layout->addWidget(addressLine, 1, 0);
  layout->addWidget(copyButton, 1, 1);
  layout->addWidget(usageLine, 2, 0, 1, 2);
  onClick(copyButton, this, language_, &OverlayAddressRow::copyAddress);
}

void OverlayAddressRow::showAddress(std::uint16_t port) {
  titleLine->setText(QString::fromStdString(language_.text(TextKey::overlayTitle)));
  addressLine->setText(QString::fromStdString(overlayAddress(port)));
  copyButton->setText(QString::fromStdString(language_.text(TextKey::overlayCopy)));
  usageLine->setText(QString::fromStdString(language_.text(TextKey::overlayUsage)));
}

void OverlayAddressRow::copyAddress() {
  // Reading the label keeps the clipboard equal to what the driver sees, even after a change of
  // port.
  QGuiApplication::clipboard()->setText(addressLine->text());
}

}  // namespace kandrel
