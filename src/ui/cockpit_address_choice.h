#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "cockpit/cockpit_addresses.h"

class QComboBox;
class QLabel;

namespace kandrel {

class EngineContext;

// A row of the Cockpit window: the address the cockpit announces, chosen from this computer's
// addresses a phone in the home network might reach (each with its adapter's name), and a line
// on which to choose when scanning leads nowhere. A choice is kept and `chosen` runs, so that
// the window shows the new address and QR code.
class CockpitAddressChoice : public QWidget {
 public:
  CockpitAddressChoice(EngineContext& engine, std::function<void()> chosen, QWidget* parent);

  // The addresses offered now, the announced one chosen, the texts in the job's language.
  void showAddresses();

 private:
  void choose(int index);

  EngineContext& engine_;
  const std::function<void()> chosen_;
  // What addressBox lists, in its order.
  std::vector<HostAddress> listed_;
  QLabel* caption_;
  QComboBox* addressBox_;
  QLabel* hint_;
};

}  // namespace kandrel
