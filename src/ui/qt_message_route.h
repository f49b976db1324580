#pragma once

#include "common/log/event_log.h"

namespace kandrel {

// Keeps Qt's own messages (the offscreen platform's warnings, say) out of the program's output:
// while it lives, critical and fatal ones are noted in the log and the rest are dropped. Made
// before the application object, whose creation already talks.
class QtMessageRoute {
 public:
  explicit QtMessageRoute(EventLog& log);
  // Later messages are dropped: the log may be gone.
  ~QtMessageRoute();
  QtMessageRoute(const QtMessageRoute&) = delete;
  QtMessageRoute& operator=(const QtMessageRoute&) = delete;
};

}  // namespace kandrel
