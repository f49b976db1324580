#include "server/line_service.h"

#include <boost/asio/post.hpp>

#include "platform/thread_name.h"
#include "platform/thread_priority.h"

namespace kandrel {

LineService::LineService(const ListenerSettings& settings, ExchangeFactory makeExchange,
                         EventLog& log)
    : listener_(io_, settings, std::move(makeExchange), log) {
  listener_.startAccepting();
  thread_ = std::thread(
      [this, thread = settings.thread, name = std::string(settings.name)] { run(thread, name); });
}

LineService::~LineService() { stop(); }

void LineService::closeUnserved() {
  boost::asio::post(io_, [this] { listener_.closeUnserved(); });
}

void LineService::stop() {
  if (!thread_.joinable()) return;
  boost::asio::post(io_, [this] { listener_.close(); });
  thread_.join();
}

void LineService::run(ServiceThread thread, const std::string& name) {
  platform::nameCurrentThread(name.c_str());
  if (thread == ServiceThread::yieldsToThePlugin) platform::lowerCurrentThreadPriority();
  // A failure that escapes a handler must not end the service; the loop ends once the listener
  // and its connections are closed.
  for (;;) {
    try {
      io_.run();
      return;
    } catch (...) {
    }
  }
}

}  // namespace kandrel
