/*
 * Records the running job on a thread of its own: about once a second a step takes the events
 * handed in, opens a journal if a job is due, samples the plugin's values and appends marks. When
 * the job finishes or the recorder ends, the journal is closed and its report written. Other
 * threads hand in events under inboxLock_ and read the running tour under runningLock_, while
 * wakeLock_ guards the stopping handshake. An empty journal_ means nothing is being recorded; job_
 * may be set earlier, waiting for the plugin.
 */
#include "report/tour_recorder.h"

#include <ctime>
#include <exception>
#include <utility>

#include "common/exchange/exchange_files.h"
#include "common/number_text.h"
#include "platform/local_time.h"
#include "platform/thread_name.h"
#include "report/tour_report.h"

namespace kandrel {

namespace {

constexpr std::chrono::seconds kStepInterval{1};
// The plugin's first status flag is the doors: set while any door is open.
constexpr auto kDoorsOpenFlag = slot::statusFlag1;

// openedAt stays empty until openJournalIfDue creates the file.
JobHeader headerOf(const exchange::JobSchedule& schedule, std::string languageCode) {
  return JobHeader{schedule.line.value_or(""), schedule.tour.value_or(""),
                   schedule.startTime.value_or(""), std::move(languageCode), ""};
}

// Also hands back the broken-down time, so the header and the journal's file name come from the
// same moment.
std::string openedNow(std::tm& local) {
  local = platform::localTimeOf(std::time(nullptr));
  char text[24];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

TourMark markAt(TourMark::Kind kind, std::int32_t clock) {
  TourMark mark;
  mark.kind = kind;
  mark.clock = clock;
  return mark;
}

// The cast drops the fraction, so 12.7 becomes 12.
std::int32_t wholeOr(std::string_view text, std::int32_t fallback) {
  const auto number = tryParseFloatTolerant(text);
  return number ? static_cast<std::int32_t>(*number) : fallback;
}

}  // namespace

TourRecorder::TourRecorder(TourRecorderSetup setup)
    : programDir_(std::move(setup.programDir)), store_(setup.store), log_(setup.log) {
  // A job file with a line means a job was already under way at the start. The flag true records
  // that origin, which openJournalIfDue needs to tell a finished job from a new one.
  if (const auto jobFile = exchange::readJobFile(programDir_); jobFile && jobFile->schedule.line) {
    job_ = Job{headerOf(jobFile->schedule, jobFile->languageCode), std::chrono::steady_clock::now(),
               true};
  }
  running_.lastReport = latestReport(programDir_);
}

// Waits without a limit, since destroying a joinable thread would terminate the program.
TourRecorder::~TourRecorder() {
  askToStop();
  if (thread_.joinable()) thread_.join();
}

// Just queues the event; the recorder's thread handles it in its next step, so the caller never
// waits for the disk.
void TourRecorder::hand(TourEvent event) {
  const std::lock_guard lock(inboxLock_);
  inbox_.push_back(std::move(event));
}

void TourRecorder::start() {
  // Also returns after a stop() that ran out of patience, because that thread has not been joined
  // yet.
  if (thread_.joinable()) return;
  {
    const std::lock_guard lock(wakeLock_);
    stopping_ = false;
    ended_ = false;
  }
  thread_ = std::thread([this] { run(); });
}

void TourRecorder::askToStop() {
  {
    // Set under the lock so that run() can't miss the wake-up between testing the flag and going
    // to sleep.
    const std::lock_guard lock(wakeLock_);
    stopping_ = true;
  }
  wake_.notify_all();
}

bool TourRecorder::stop(std::chrono::milliseconds patience) {
  askToStop();
  if (!thread_.joinable()) return true;
  {
    std::unique_lock lock(wakeLock_);
    // On false the thread goes on ending by itself and stays joinable; a later stop() or the
    // destructor joins it.
    if (!wake_.wait_for(lock, patience, [this] { return ended_; })) return false;
  }
  thread_.join();
  return true;
}

void TourRecorder::run() {
  platform::nameCurrentThread("tour recorder");
  std::unique_lock lock(wakeLock_);
  while (true) {
    // True when a stop was asked for, false when the second has passed. One more step follows even
    // then, so events handed in before the stop still reach the journal.
    const bool ending = wake_.wait_for(lock, kStepInterval, [this] { return stopping_; });
    // Released during the step, so askToStop() doesn't have to wait for file work.
    lock.unlock();
    step(std::chrono::steady_clock::now());
    lock.lock();
    if (ending) break;
  }
  lock.unlock();
  end();
  lock.lock();
  // Set after end(), so stop() returns true only once the last report has been attempted.
  ended_ = true;
  lock.unlock();
  wake_.notify_all();
}

// A failed last mark is logged, and the report is still attempted from what the journal holds. The
// writer is destroyed before the report reads the file.
void TourRecorder::end() {
  if (!journal_) return;
  try {
    mark(markAt(TourMark::Kind::ended, lastClock_));
    journal_->flush();
  } catch (const std::exception& failure) {
    log_.note("Tour journal not written: " + std::string(failure.what()));
  }
  const std::filesystem::path journal = journal_->path();
  journal_.reset();
  writeReports(journal);
}

void TourRecorder::step(std::chrono::steady_clock::time_point now) {
  try {
    takeStep(now);
    lastFailure_.clear();
  } catch (const std::exception& failure) {
    // Noted once until a step succeeds again, so a full disk does not fill the log as well.
    if (lastFailure_ != failure.what()) {
      lastFailure_ = failure.what();
      log_.note("Tour journal not written: " + lastFailure_);
    }
  }
}

std::vector<TourEvent> TourRecorder::takeEvents() {
  std::vector<TourEvent> taken;
  // The swap holds the lock for a moment only and leaves the inbox empty.
  const std::lock_guard lock(inboxLock_);
  taken.swap(inbox_);
  return taken;
}

void TourRecorder::takeStep(std::chrono::steady_clock::time_point now) {
  // Taken first: a step that fails drops its events instead of piling them up.
  const std::vector<TourEvent> events = takeEvents();
  if (!settled_) {
    // Set before the work, so a failure is not repeated in each later step.
    settled_ = true;
    settleLastDrive();
  }
  openJournalIfDue();
  // Sampling comes before the events so that their marks carry this step's clock.
  if (journal_) sample(now);
  for (const TourEvent& event : events) {
    if (event.kind == TourEvent::Kind::jobStarted) {
      // A new job closes the one before it. Its own journal opens in a later step at the earliest,
      // as openJournalIfDue has already run; events behind this one in the same batch are
      // therefore not recorded.
      finishJob();
      beginJob(event.words, now);
    } else if (event.kind == TourEvent::Kind::jobFinished) {
      finishJob();
      // Without this the next step would open a journal for the finished job.
      job_.reset();
    } else if (journal_) {
      record(event);
    }
  }
  if (journal_) journal_->flush();
}

void TourRecorder::beginJob(const std::vector<std::string>& schedule,
                            std::chrono::steady_clock::time_point now) {
  exchange::JobSchedule fields;
  // The words come in the order line, tour, start time; missing ones stay unset and become empty
  // texts in the header.
  if (schedule.size() > 0) fields.line = schedule[0];
  if (schedule.size() > 1) fields.tour = schedule[1];
  if (schedule.size() > 2) fields.startTime = schedule[2];
  const auto jobFile = exchange::readJobFile(programDir_);
  job_ = Job{headerOf(fields, jobFile ? jobFile->languageCode : "deu"), now, false};
}

void TourRecorder::openJournalIfDue() {
  if (journal_ || !job_) return;
  const auto lastLine = store_.lastPluginLine();
  // Waits for a line the plugin sent since the job began, so that older values in the store don't
  // open the journal.
  if (!lastLine || *lastLine < job_->since) return;

  if (const auto latest = latestJournal(programDir_)) {
    TourJournal previous = readJournal(*latest, log_);
    if (previous.job && previous.job->sameJob(job_->header)) {
      // finished() looks at the last mark alone, so a journal ending in "ended" or "interrupted"
      // is continued in the same file.
      if (!previous.finished()) {
        journal_ = std::make_unique<JournalWriter>(*latest);
        // Restored so that a next stop that changed during the break is still noticed by the first
        // new sample.
        if (!previous.samples.empty()) {
          lastClock_ = previous.samples.back().clock;
          lastNextStop_ = previous.samples.back().nextStop;
        }
        std::vector<TourMark> stops;
        for (TourMark& mark : previous.marks) {
          if (mark.kind == TourMark::Kind::stopReached) stops.push_back(std::move(mark));
        }
        {
          const std::lock_guard lock(runningLock_);
          running_.job = *previous.job;
          running_.stops = std::move(stops);
        }
        mark(markAt(TourMark::Kind::resumed, lastClock_));
        return;
      }
      // Kandrel started again after the job was finished: that job is over until the career
      // application writes a job file after the journal's end.
      if (job_->fromJobFile && !jobFileNewerThan(*latest)) {
        job_.reset();
        return;
      }
    }
  }

  std::tm local{};
  job_->header.openedAt = openedNow(local);
  journal_ = std::make_unique<JournalWriter>(newJournalPath(programDir_, job_->header, local));
  // The header has to be the journal's first line.
  journal_->append(journalLine(job_->header));
  // With no stop remembered, the first sample sets the next stop without marking one as reached.
  lastNextStop_.clear();
  pluginSilent_ = false;
  const std::lock_guard lock(runningLock_);
  running_.job = job_->header;
  running_.stops.clear();
}

void TourRecorder::settleLastDrive() {
  const auto latest = latestJournal(programDir_);
  if (!latest) return;
  const TourJournal last = readJournal(*latest, log_);
  // A journal cut off gets its missing end, stamped with the last sample's clock or 0 without
  // samples. A closed one gets a report unless a current one exists.
  if (!last.closed()) {
    JournalWriter writer(*latest);
    writer.append(journalLine(
        markAt(TourMark::Kind::interrupted, last.samples.empty() ? 0 : last.samples.back().clock)));
    // Flushed before writeReports reads the same file.
    writer.flush();
  } else if (reportIsCurrent(*latest)) {
    return;
  }
  writeReports(*latest);
}

bool TourRecorder::reportIsCurrent(const std::filesystem::path& journal) {
  std::error_code error;
  const auto reportTime = std::filesystem::last_write_time(reportPathOf(journal), error);
  if (error) return false;
  // Equal times count as current. If the journal's time can't be read, the error makes the result
  // false and the report is written again.
  return reportTime >= std::filesystem::last_write_time(journal, error) && !error;
}

void TourRecorder::writeReports(const std::filesystem::path& journal) {
  try {
    // Written before the lock is taken, so runningTour() isn't held up. After a failure lastReport
    // keeps its earlier value.
    const std::filesystem::path report = writeReportAndLogbook(programDir_, journal, log_);
    const std::lock_guard lock(runningLock_);
    running_.lastReport = report;
  } catch (const std::exception& failure) {
    log_.note("Tour report of " + journal.filename().string() + " not written: " + failure.what());
  }
}

bool TourRecorder::jobFileNewerThan(const std::filesystem::path& journal) const {
  std::error_code error;
  const auto jobTime = std::filesystem::last_write_time(
      exchange::exchangePath(programDir_, exchange::kJobFile), error);
  if (error) return false;
  return jobTime > std::filesystem::last_write_time(journal, error) && !error;
}

void TourRecorder::sample(std::chrono::steady_clock::time_point now) {
  const auto lastLine = store_.lastPluginLine();
  const bool silent = !lastLine || now - *lastLine > kPluginSilenceLimit;
  // Marks the change alone, not each silent second. The clock is that of the last sample, as a
  // silent plugin gives no newer one.
  if (silent != pluginSilent_) {
    pluginSilent_ = silent;
    mark(markAt(silent ? TourMark::Kind::pluginSilent : TourMark::Kind::pluginBack, lastClock_));
  }
  if (silent) return;
  const auto clock = parseWholeNumber(store_.get(slot::simTimeSeconds));
  // Without a readable clock the whole sample is skipped.
  if (!clock) return;

  TourSample sample{.clock = *clock,
                    .delayMinutes = tryParseFloatTolerant(store_.get(slot::delay)),
                    .speedKmh = tryParseFloatTolerant(store_.get(slot::speed)).value_or(0.0),
                    .passengers = wholeOr(store_.get(slot::passengers), 0),
                    .nextStop = store_.get(slot::nextStop),
                    .stopRequested = store_.get(slot::stopRequest) == "1",
                    .doorsOpen = store_.get(kDoorsOpenFlag)};
  lastClock_ = sample.clock;
  journal_->append(journalLine(sample));
  // A changed next stop means the one before was reached: when "Market" gives way to "Station",
  // "Market" is marked with this sample's clock and delay. An empty name before the change marks
  // nothing.
  if (sample.nextStop != lastNextStop_) {
    if (!lastNextStop_.empty()) {
      TourMark reached = markAt(TourMark::Kind::stopReached, sample.clock);
      reached.text = lastNextStop_;
      reached.delayMinutes = sample.delayMinutes;
      {
        const std::lock_guard lock(runningLock_);
        running_.stops.push_back(reached);
      }
      mark(std::move(reached));
    }
    lastNextStop_ = std::move(sample.nextStop);
  }
}

void TourRecorder::record(const TourEvent& event) {
  // Starts as a sold command, so that case below has nothing left to set.
  TourMark stamped = markAt(TourMark::Kind::commandSold, lastClock_);
  stamped.text = event.text;
  stamped.words = event.words;
  switch (event.kind) {
    case TourEvent::Kind::collision:
      stamped.kind = TourMark::Kind::collision;
      break;
    case TourEvent::Kind::cameraFlash:
      stamped.kind = TourMark::Kind::cameraFlash;
      stamped.speedKmh = event.speed;
      stamped.limitKmh = event.limit;
      break;
    case TourEvent::Kind::commandSold:
      break;
    case TourEvent::Kind::jobStarted:
    case TourEvent::Kind::jobFinished:
      return;  // handled by step()
  }
  mark(std::move(stamped));
}

// Needs an open journal; callers check journal_ or have just opened it. Flushing is left to them
// or to the end of the step.
void TourRecorder::mark(TourMark mark) { journal_->append(journalLine(mark)); }

void TourRecorder::finishJob() {
  if (!journal_) return;
  mark(markAt(TourMark::Kind::finished, lastClock_));
  journal_->flush();
  // The path is copied first, since the writer that holds it is destroyed on the next line.
  const std::filesystem::path journal = journal_->path();
  journal_.reset();
  {
    const std::lock_guard lock(runningLock_);
    running_.job.reset();
    running_.stops.clear();
  }
  writeReports(journal);
}

// Returns a copy made under the lock, so the caller can use it while recording goes on.
RunningTour TourRecorder::runningTour() const {
  const std::lock_guard lock(runningLock_);
  return running_;
}

}  // namespace kandrel
