/*
 * Fills a combo box with the addresses the cockpit can announce and passes the driver's pick on.
 * showAddresses() copies the offered addresses into listed_ and builds the box from it, so an
 * index in the box is also an index into listed_. A pick goes through choose() to the engine and
 * then to the callback. The constructor sets no texts and no entries, so showAddresses() has to
 * run before the row is of use.
 */
#include "ui/cockpit_address_choice.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "context/engine_context.h"
#include "ui/handler_guard.h"

namespace kandrel {
namespace {

// "192.168.1.20 (Ethernet)", the address alone where the system names no adapter.
QString entryText(const HostAddress& address) {
  return QString::fromStdString(addressListText({address}));
}

}  // namespace

CockpitAddressChoice::CockpitAddressChoice(EngineContext& engine, std::function<void()> chosen,
                                           QWidget* parent)
    : QWidget(parent), engine_(engine), chosen_(std::move(chosen)) {
  setObjectName(QStringLiteral("cockpitAddressChoice"));
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("cockpitAddressCaption"));
  addressBox_ = new QComboBox(this);
  addressBox_->setObjectName(QStringLiteral("cockpitAddressBox"));
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("cockpitAddressHint"));
  hint_->setWordWrap(true);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(caption_, 0, 0);
  layout->addWidget(addressBox_, 0, 1);
  layout->addWidget(hint_, 1, 0, 1, 2);
  layout->setColumnStretch(1, 1);
  // Only the driver's pick counts, not the box's own changes while it is filled.
  connect(addressBox_, &QComboBox::activated, this, [this](int index) {
    runGuarded(this, engine_.language, [this, index] { choose(index); });
  });
}

void CockpitAddressChoice::showAddresses() {
  const Language& language = engine_.language;
  caption_->setText(QString::fromStdString(language.text(TextKey::cockpitAddressChoice)));
  hint_->setText(QString::fromStdString(language.text(TextKey::cockpitAddressHint)));
  const HostAddress announced = engine_.cockpitAddresses.announced();
  listed_ = engine_.cockpitAddresses.offered();
  // Without a network the announced address is none of this computer's offered ones.
  if (std::ranges::find(listed_, announced) == listed_.end())
    listed_.insert(listed_.begin(), announced);
  addressBox_->clear();
  for (const HostAddress& address : listed_) addressBox_->addItem(entryText(address));
  // The search always succeeds, as a missing announced address was put in at index 0 above. With
  // A, B and C offered and B announced, the index is 1.
  addressBox_->setCurrentIndex(
      static_cast<int>(std::ranges::find(listed_, announced) - listed_.begin()));
  const bool choice = listed_.size() > 1;
  addressBox_->setEnabled(choice);
  hint_->setVisible(choice);
}

void CockpitAddressChoice::choose(int index) {
  // Refuses -1, which a combo box uses for no entry, and an index past the list.
  if (index < 0 || static_cast<std::size_t>(index) >= listed_.size()) return;
  // Stored before the callback runs, because the callback may read the announced address again.
  engine_.cockpitAddresses.choose(listed_[static_cast<std::size_t>(index)]);
  chosen_();
}

}  // namespace kandrel
