/*
 * Shows the stream overlay's address with a button that copies it. The constructor makes the
 * widgets without text, and showAddress() fills them, so it has to run before the row is of use.
 * Calling it again takes over another port or language.
 */
#include "ui/stream_overlay_address_row.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include "cockpit/stream_overlay_page.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"

namespace kandrel {

// Only a reference to the language is kept, so it must outlive the row.
StreamOverlayAddressRow::StreamOverlayAddressRow(const Language& language, QWidget* parent)
    : QWidget(parent), language_(language) {
  setObjectName(QStringLiteral("overlayAddressRow"));
  titleLine_ = new QLabel(this);
  titleLine_->setObjectName(QStringLiteral("overlayTitleLine"));
  setFontPixels(*titleLine_, 14, FontWeight::bold);
  addressLine_ = new QLabel(this);
  addressLine_->setObjectName(QStringLiteral("overlayAddressLine"));
  // Without this, Qt would guess from the content whether the text is rich text.
  addressLine_->setTextFormat(Qt::PlainText);
  addressLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  copyButton_ = new QPushButton(this);
  copyButton_->setObjectName(QStringLiteral("overlayCopyButton"));
  usageLine_ = new QLabel(this);
  usageLine_->setObjectName(QStringLiteral("overlayUsageLine"));
  usageLine_->setWordWrap(true);

  auto* layout = new QGridLayout(this);
  // Apart from the pairing above it: the overlay needs none on this computer.
  layout->setContentsMargins(0, 12, 0, 0);
  // Title and usage text span both columns; the address and its button share the row between.
  layout->addWidget(titleLine_, 0, 0, 1, 2);
  layout->addWidget(addressLine_, 1, 0);
  layout->addWidget(copyButton_, 1, 1);
  layout->addWidget(usageLine_, 2, 0, 1, 2);
  onClick(copyButton_, this, language_, &StreamOverlayAddressRow::copyAddress);
}

void StreamOverlayAddressRow::showAddress(std::uint16_t port) {
  titleLine_->setText(QString::fromStdString(language_.text(TextKey::overlayTitle)));
  addressLine_->setText(QString::fromStdString(streamOverlayAddress(port)));
  copyButton_->setText(QString::fromStdString(language_.text(TextKey::overlayCopy)));
  usageLine_->setText(QString::fromStdString(language_.text(TextKey::overlayUsage)));
}

void StreamOverlayAddressRow::copyAddress() {
  // Copies exactly what the label shows and replaces what the clipboard held.
  QGuiApplication::clipboard()->setText(addressLine_->text());
}

}  // namespace kandrel
