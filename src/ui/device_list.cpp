/*
 * Builds the rows with their buttons from three sources in the engine: the approval book, the
 * pairing book and the remote device gate. A refresh turns their present state into plain section
 * data, flattens that to a list of strings and compares it with the strings of the last build; the
 * widgets are replaced when the two differ. Each button carries a closure that acts on its source
 * and then refreshes the list, so an answered row is gone without waiting for the next refresh
 * from outside.
 */
#include "ui/device_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "context/engine_context.h"
#include "i18n/placeholders.h"
#include "ui/control_font.h"
#include "ui/handler_guard.h"
#include "ui/request_texts.h"

namespace kandrel {
namespace {

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Plain text keeps Qt from reading a caption or a row's text as markup.
QLabel* plainLabel(const QString& text, int pixels, FontWeight weight) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  setFontPixels(*label, pixels, weight);
  return label;
}

}  // namespace

DeviceList::DeviceList(EngineContext& engine, QWidget* owner)
    : QWidget(owner), engine_(engine), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("deviceList"));
  layout_->setContentsMargins(0, 8, 0, 0);
}

// Names and captions count as well as texts. A browser whose number changed but whose row reads
// the same still forces a rebuild; without it the old button would go on forgetting the old
// number. A change of language shows up the same way, through headings and captions.
bool DeviceList::refresh() {
  const std::vector<Section> now = sections();
  QStringList shown;
  for (const Section& section : now) {
    shown << section.heading;
    for (const Row& row : section.rows) {
      shown << row.text;
      for (const Action& action : row.actions) shown << action.name << action.caption;
    }
  }
  if (shown == shown_) return false;
  shown_ = shown;
  rebuild(now);
  return true;
}

// The waiting section appears when it has rows, while the other two are present even when empty
// and then get one row without buttons that says so.
std::vector<DeviceList::Section> DeviceList::sections() const {
  std::vector<Section> all;
  if (Section waiting = waitingRequests(); !waiting.rows.empty()) all.push_back(std::move(waiting));
  all.push_back(pairedBrowsers());
  all.push_back(allowedRemoteDevices());
  const QString none = fromUtf8(engine_.language.text(TextKey::noDevices));
  for (Section& section : all) {
    if (section.rows.empty()) section.rows.push_back({none, {}});
  }
  return all;
}

DeviceList::Section DeviceList::waitingRequests() const {
  const Language& language = engine_.language;
  ApprovalBook& approvals = engine_.approvals;
  Section section{fromUtf8(language.text(TextKey::askingToConnect)), {}};
  for (const ApprovalRequest& request : approvals.waiting()) {
    const QString address = fromUtf8(request.address);
    // Makes the closure for one button. The request is captured by value because the button is
    // clicked long after this loop has ended.
    const auto decide = [&approvals, request](Decision decision) {
      return [&approvals, request, decision] {
        approvals.decide(request.kind, request.address, decision);
      };
    };
    section.rows.push_back(
        {address + QStringLiteral("  ·  ") + fromUtf8(requestKindName(language, request.kind)) +
             QStringLiteral("  ·  ") +
             fromUtf8(
                 language.textWith(TextKey::askingSince, timeOfDay(request.since).toStdString())),
         {{fromUtf8(language.text(TextKey::allow)), QStringLiteral("allowButton@") + address,
           decide(Decision::allow)},
          {fromUtf8(language.text(TextKey::refuse)), QStringLiteral("refuseButton@") + address,
           decide(Decision::refuse)}}});
  }
  return section;
}

DeviceList::Section DeviceList::pairedBrowsers() const {
  const Language& language = engine_.language;
  PairingBook& pairing = engine_.cockpitPairing;
  Section section{fromUtf8(language.text(TextKey::pairedBrowsers)), {}};
  for (const PairingBook::PairedBrowser& browser : pairing.pairedBrowsers()) {
    const QString address = fromUtf8(browser.address);
    const std::string times = fillPlaceholders(
        language.text(TextKey::pairedSinceLastSeen),
        {timeOfDay(browser.since).toStdString(), timeOfDay(browser.lastSeen).toStdString()});
    // The number is in the name and in the closure, so two browsers at one address keep separate
    // buttons and each forgets its own pairing.
    section.rows.push_back({address + QStringLiteral("  ·  ") + fromUtf8(times),
                            {{fromUtf8(language.text(TextKey::forget)),
                              QStringLiteral("forgetBrowserButton@") + address + QLatin1Char('#') +
                                  QString::number(browser.number),
                              [&pairing, number = browser.number] { pairing.forget(number); }}}});
  }
  return section;
}

DeviceList::Section DeviceList::allowedRemoteDevices() const {
  const Language& language = engine_.language;
  RemoteDeviceGate& gate = engine_.remoteDevices;
  Section section{fromUtf8(language.text(TextKey::allowedRemoteDevices)), {}};
  for (const std::string& allowed : gate.allowed()) {
    const QString address = fromUtf8(allowed);
    section.rows.push_back({address,
                            {{fromUtf8(language.text(TextKey::forget)),
                              QStringLiteral("forgetDeviceButton@") + address,
                              [&gate, allowed] { gate.forget(allowed); }}}});
  }
  return section;
}

// Taking an item from the layout hands it to the caller, and deleting it leaves its widget alive,
// hence the separate steps for the two. The loop ends when takeAt finds nothing and returns null.
void DeviceList::rebuild(const std::vector<Section>& sections) {
  // The old rows go once the event that may have come from one of their buttons is over.
  while (QLayoutItem* item = layout_->takeAt(0)) {
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  for (const Section& section : sections) {
    layout_->addWidget(plainLabel(section.heading, 14, FontWeight::bold));
    for (const Row& row : section.rows) {
      auto* rowWidget = new QWidget;
      auto* rowLayout = new QHBoxLayout(rowWidget);
      rowLayout->setContentsMargins(8, 0, 0, 0);
      // The stretch of 1 gives the text all spare width and so pushes the buttons to the right
      // edge.
      rowLayout->addWidget(plainLabel(row.text, 13, FontWeight::normal), 1);
      for (const Action& action : row.actions) {
        auto* button = new QPushButton(action.caption);
        button->setObjectName(action.name);
        // The action is copied, since the sections are gone once refresh returns. If it throws,
        // the refresh after it is skipped and the row stays as it is.
        connect(button, &QPushButton::clicked, this, [this, run = action.run] {
          runGuarded(this, engine_.language, [&] {
            run();
            refresh();
          });
        });
        rowLayout->addWidget(button);
      }
      layout_->addWidget(rowWidget);
    }
  }
}

}  // namespace kandrel
