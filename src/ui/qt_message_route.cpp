#include "ui/qt_message_route.h"

#include <atomic>
#include <string>

#include <QString>
#include <QtGlobal>

namespace kandrel {

namespace {

// Qt takes a plain function as its message handler, so the log can only be reached from here;
// any thread may call the handler.
std::atomic<EventLog*> routedLog{nullptr};

void noteQtMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtCriticalMsg && type != QtFatalMsg) return;
  if (EventLog* log = routedLog.load()) log->note("Qt: " + text.toStdString());
}

}  // namespace

QtMessageRoute::QtMessageRoute(EventLog& log) {
  routedLog.store(&log);
  qInstallMessageHandler(noteQtMessage);
}

QtMessageRoute::~QtMessageRoute() { routedLog.store(nullptr); }

}  // namespace kandrel
