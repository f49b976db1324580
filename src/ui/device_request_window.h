#pragma once

#include <optional>

#include <QWidget>

#include "state/approval_book.h"
#include "ui/window_set.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kandrel {

// The overlay's question to the driver when a device wants in: "A remote device at ... wants to
// connect." with Allow and Refuse. Shows the approval book's request on show, one at a time, and
// hides when there is none; the Cockpit window lists the others. Checks every second.
class DeviceRequestWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DeviceRequestWindow(AppContext& app);

  // Shows the request on show now, or hides.
  void showRequest();
  void allow();
  void refuse();

  QLabel* questionLine;
  QPushButton* allowButton;
  QPushButton* refuseButton;
  QTimer* checkTimer;

 private:
  void decide(Decision decision);

  AppContext& app_;
  std::optional<ApprovalRequest> shown_;
};

}  // namespace kandrel
