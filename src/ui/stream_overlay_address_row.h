#pragma once

#include <cstdint>

#include <QWidget>

#include "i18n/language.h"

class QLabel;
class QPushButton;

namespace kandrel {

// A row of the Cockpit window: the stream overlay's address on this computer, a button that
// copies it, and one line on how a broadcast uses it.
class StreamOverlayAddressRow : public QWidget {
 public:
  StreamOverlayAddressRow(const Language& language, QWidget* parent);

  // The address on the cockpit's port, and the texts in the job's language.
  void showAddress(std::uint16_t port);

 private:
  void copyAddress();

  const Language& language_;
  QLabel* titleLine_;
  QLabel* addressLine_;
  QPushButton* copyButton_;
  QLabel* usageLine_;
};

}  // namespace kandrel
