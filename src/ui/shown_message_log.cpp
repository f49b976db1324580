/*
 * Notes a message box's text when a Show event reaches it, and returns false in each case so that
 * the event still goes on to its target.
 */
#include "ui/shown_message_log.h"

#include <QEvent>
#include <QMessageBox>

namespace kandrel {

bool ShownMessageLog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  if (const auto* box = qobject_cast<const QMessageBox*>(watched)) {
    log_.note("message shown: " + box->text().toStdString());
  }
  return false;
}

}  // namespace kandrel
