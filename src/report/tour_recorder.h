#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/log/event_log.h"
#include "report/journal_writer.h"
#include "report/tour_journal.h"
#include "state/tour_events.h"
#include "store/live_value_store.h"

namespace kandrel {

struct TourRecorderSetup {
  std::filesystem::path programDir;
  const LiveValueStore& store;
  EventLog& log = noEventLog();
};

// The stops of the running job so far, for the cockpit's Tour tab.
struct RunningTour {
  std::optional<JobHeader> job;  // none while nothing is recorded
  std::vector<TourMark> stops;   // stopReached marks, in order
  std::optional<std::filesystem::path> lastReport;
};

// Keeps the journal of the running job: from the job's first plugin line until it is finished
// or Kandrel ends, one sample a second from the store and every event handed over, appended to
// the job's journal and flushed every second. A journal that Kandrel left unfinished goes on when
// it starts again with the same job. Whenever a journal's recording ends (the job finished, a new
// job, Kandrel ending) its report is written and the logbook with it; a journal found without an
// end at the next start (Kandrel killed, the PC off) is marked so and gets its report then. A
// report that cannot be written is noted in the log.
//
// Everything runs on the recorder's own thread; hand() only queues, so any thread may hand over.
// A step that fails (a full disk, a folder without rights) is noted in the log once and tried
// again a second later; it never stops anything else.
class TourRecorder final : public TourEventSink {
 public:
  // Reads the job of the job file; the first plugin line from now on opens its journal.
  explicit TourRecorder(TourRecorderSetup setup);
  ~TourRecorder() override;
  TourRecorder(const TourRecorder&) = delete;
  TourRecorder& operator=(const TourRecorder&) = delete;

  void hand(TourEvent event) override;

  // Starts the thread that takes one step a second (again after stop()).
  void start();
  // Ends the thread after a last step and end(). Waits at most `patience`: false when the thread
  // is still writing then (the report of a long journal; the next start writes what is missing).
  // Safe to call more than once.
  bool stop(std::chrono::milliseconds patience = std::chrono::seconds(10));

  // Kandrel ends: the running journal is marked so and closed, its report and the logbook written.
  // The journal goes on when Kandrel starts again with the same job. The thread calls it last;
  // tests call it themselves.
  void end();

  // One second of recording: the sample, then the events handed over since the last step. The
  // thread calls it; tests call it themselves with the moment it stands for.
  void step(std::chrono::steady_clock::time_point now);

  RunningTour runningTour() const;

 private:
  struct Job {
    JobHeader header;
    std::chrono::steady_clock::time_point since;
    bool fromJobFile = false;  // the job of the job file as it was at start
  };

  void run();
  void askToStop();
  void settleLastDrive();
  static bool reportIsCurrent(const std::filesystem::path& journal);
  void writeReports(const std::filesystem::path& journal);
  void takeStep(std::chrono::steady_clock::time_point now);
  std::vector<TourEvent> takeEvents();
  void beginJob(const std::vector<std::string>& schedule,
                std::chrono::steady_clock::time_point now);
  void openJournalIfDue();
  bool jobFileNewerThan(const std::filesystem::path& journal) const;
  void sample(std::chrono::steady_clock::time_point now);
  void record(const TourEvent& event);
  void mark(TourMark mark);
  void finishJob();

  const std::filesystem::path programDir_;
  const LiveValueStore& store_;
  EventLog& log_;

  std::mutex inboxLock_;
  std::vector<TourEvent> inbox_;

  // Touched by the stepping thread only.
  std::optional<Job> job_;
  std::unique_ptr<JournalWriter> journal_;
  std::int32_t lastClock_ = 0;
  std::string lastNextStop_;
  bool pluginSilent_ = false;
  bool settled_ = false;  // the last run's journal looked at
  std::string lastFailure_;

  mutable std::mutex runningLock_;
  RunningTour running_;

  std::mutex wakeLock_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool ended_ = false;  // the thread has done its last work
  std::thread thread_;
};

}  // namespace kandrel
