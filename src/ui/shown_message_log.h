#pragma once

#include <QObject>

#include "common/log/event_log.h"

namespace kandrel {

// Notes the text of every message box the driver is shown, whichever window opens it. Installed
// as an event filter on the application object.
class ShownMessageLog final : public QObject {
 public:
  explicit ShownMessageLog(EventLog& log) : log_(log) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EventLog& log_;
};

}  // namespace kandrel
