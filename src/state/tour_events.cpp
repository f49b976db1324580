/*
 * Provides one shared sink that drops its events, created on the first call.
 */
#include "state/tour_events.h"

namespace kandrel {

namespace {

class NoTourEvents final : public TourEventSink {
 public:
  void hand(TourEvent) override {}
};

}  // namespace

TourEventSink& noTourEvents() {
  static NoTourEvents none;
  return none;
}

}  // namespace kandrel
