#pragma once

#include <cstdint>
#include <mutex>

namespace kandrel {

// Tells a new collision from the collision speed the plugin repeats on every line. The first 60
// lines that carry a clock only warm up: whatever speed they bring is no collision. Shared by all
// plugin connections, so it has a lock of its own.
class CollisionWatch {
 public:
  // Counts a line (when it carries a clock) and says whether its speed marks a new collision.
  bool isNewCollision(bool lineHasClock, double collisionSpeed);

 private:
  static constexpr std::int32_t kWarmUpLines = 60;

  std::mutex lock_;
  std::int32_t collisionCheckCount_ = 0;
  double lastCollisionSpeed_ = 0.0;
};

}  // namespace kandrel
