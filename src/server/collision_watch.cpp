#include "server/collision_watch.h"

#include <cmath>

namespace kandrel {
namespace {

// A value that is not a number never counts as a change.
bool differs(double a, double b) { return !std::isnan(a) && !std::isnan(b) && a != b; }

}  // namespace

bool CollisionWatch::isNewCollision(bool lineHasClock, double collisionSpeed) {
  std::scoped_lock guard(lock_);
  // Only "above 60" matters, so the count stops there instead of running into overflow.
  if (lineHasClock && collisionCheckCount_ <= kWarmUpLines) ++collisionCheckCount_;
  if (collisionCheckCount_ <= kWarmUpLines || !differs(collisionSpeed, lastCollisionSpeed_)) {
    return false;
  }
  lastCollisionSpeed_ = collisionSpeed;
  return true;
}

}  // namespace kandrel
