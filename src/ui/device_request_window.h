#pragma once

#include <optional>

#include <QWidget>

#include "approval/approval_book.h"

class QLabel;
class QPushButton;
class QTimer;

namespace kandrel {

class EngineContext;

// The overlay's question to the driver when a device wants in: "A remote device at ... wants to
// connect." with Allow and Refuse. Shows the approval book's request on show, one at a time, and
// hides when there is none; the Cockpit window lists the others. Checks every second while a
// request waits, told by the book when one is listed: with nothing to ask, it never wakes.
class DeviceRequestWindow : public QWidget {
  Q_OBJECT

 public:
  explicit DeviceRequestWindow(EngineContext& engine);
  ~DeviceRequestWindow() override;

  // Shows the request on show now, or hides.
  void showRequest();

 private:
  void allow();
  void refuse();
  void decide(Decision decision);

  // Shows the request on show and checks again in a second while one waits.
  void check();

  EngineContext& engine_;
  QTimer* checkTimer_;
  QLabel* questionLine_;
  QPushButton* allowButton_;
  QPushButton* refuseButton_;
  std::optional<ApprovalRequest> shown_;
};

}  // namespace kandrel
