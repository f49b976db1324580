/*
 * Turns approval requests and their moments into text for the windows. The question and the short
 * name are picked by request kind from the language's texts, and both clock overloads end in one
 * formatter for local time.
 */
#include "ui/request_texts.h"

#include <QDateTime>

namespace kandrel {

std::string requestQuestion(const Language& language, const ApprovalRequest& request) {
  switch (request.kind) {
    case RequestKind::remoteDevice:
      return language.textWith(TextKey::remoteDeviceAsks, request.address);
    case RequestKind::cockpitBrowser:
      return language.textWith(TextKey::browserAsks, request.address);
  }
  // A kind without a case of its own is shown by its bare address.
  return request.address;
}

std::string requestKindName(const Language& language, RequestKind kind) {
  switch (kind) {
    case RequestKind::remoteDevice:
      return language.text(TextKey::remoteDeviceKind);
    case RequestKind::cockpitBrowser:
      return language.text(TextKey::browserKind);
  }
  // Here such a kind gives an empty name.
  return {};
}

QString timeOfDay(std::chrono::system_clock::time_point moment) {
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
  return QDateTime::fromMSecsSinceEpoch(milliseconds).toString(QStringLiteral("HH:mm"));
}

QString timeOfDay(std::chrono::steady_clock::time_point moment) {
  // The steady clock has no calendar, so the moment's age is taken off the wall clock: stamped 90
  // seconds ago and read at 14:03:30, it gives "14:02".
  const auto ago = std::chrono::steady_clock::now() - moment;
  return timeOfDay(std::chrono::system_clock::now() -
                   std::chrono::duration_cast<std::chrono::system_clock::duration>(ago));
}

}  // namespace kandrel
