#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kandrel {

// Something that happened during a job which the tour journal keeps beside its samples. Handed
// over by the part that saw it (the plugin feed, the reader, accident handling, the info bar);
// the recorder stamps it with the simulator clock and writes it on a thread of its own.
struct TourEvent {
  enum class Kind {
    jobStarted,   // words: line, tour, start time of the job that begins now
    jobFinished,  // the finish request went to the career application
    collision,    // text: the zone; words: the damages rolled
    cameraFlash,  // speed and limit in km/h
    commandSold,  // text: the command's name, gone out to the simulator
  };
  Kind kind = Kind::jobFinished;
  std::string text;
  std::vector<std::string> words;
  double speed = 0.0;
  double limit = 0.0;

  static TourEvent of(Kind kind, std::string text = {}, std::vector<std::string> words = {}) {
    TourEvent event;
    event.kind = kind;
    event.text = std::move(text);
    event.words = std::move(words);
    return event;
  }
};

// Where tour events are handed over. hand() only queues the event: it never waits for the disk,
// so it may be called from the plugin's thread.
class TourEventSink {
 public:
  virtual ~TourEventSink() = default;
  virtual void hand(TourEvent event) = 0;
};

// A sink that keeps nothing: the default of every part that may run without a recorder.
TourEventSink& noTourEvents();

}  // namespace kandrel
