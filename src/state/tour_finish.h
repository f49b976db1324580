#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "common/exchange/exchange_files.h"
#include "state/reader_values.h"
#include "state/tour_events.h"

namespace kandrel {

// The driver's request to finish the tour, behind the info bar's and the menu panel's finish
// buttons. After a request the buttons stay disabled until the career application enables them
// again ("buttonenable.anfrage"), so one finished tour gives one request. The tour journal hears
// of each job that begins and is finished. Used on the user-interface thread only.
class TourFinish {
 public:
  explicit TourFinish(TourEventSink& tourEvents = noTourEvents()) : tourEvents_(tourEvents) {}

  enum class Outcome {
    tourNotComplete,  // no tour completed beyond the job's baseline, or the baseline is unknown:
                      // tell the driver, write nothing
    requested,        // "abschliessen.anfrage" written; the finish buttons are now disabled
  };

  // Whether the finish buttons are enabled. While they are not, the info bar shows no live values.
  bool enabled() const { return enabled_; }
  void enable() { enabled_ = true; }
  // A new job from the career application: it may be finished again, whether or not its
  // "buttonenable.anfrage" came.
  void beginJob(const exchange::JobSchedule& schedule);

  // Writes the request when the driver has completed more tours than the job's baseline.
  // Throws std::system_error when the file cannot be written; nothing changes then.
  Outcome request(const ReaderValues& reader, std::string_view tankLevel,
                  std::int32_t excusedAccidentCount, const std::filesystem::path& programDir);

 private:
  TourEventSink& tourEvents_;
  bool enabled_ = true;
};

}  // namespace kandrel
