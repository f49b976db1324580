/*
 * Runs the bar's timer tick: takes values from the live store, feeds them to InfoBarLines at a
 * paced rate and acts on the exchange files in between. A tick lifts a showing notice off the
 * lines, refreshes them, greys them if the plugin is silent and lays the notice back on, so the
 * refreshes and the notice do not mix their texts. Job data from loadJobFile() or a new request is
 * kept here and handed to the passenger line, which shows it while the schedule is unconfirmed.
 */
#include "bar/info_bar.h"

#include <exception>
#include <stdexcept>

#include "bar/plugin_silence.h"
#include "common/exchange/exchange_files.h"
#include "i18n/language.h"
#include "platform/simulator_process.h"
#include "state/accident_signals.h"
#include "state/break_state.h"
#include "state/tour_finish.h"
#include "store/live_value_store.h"

namespace kandrel {

namespace {

// A refresh step that fails is left for the next tick.
template <class Step>
void guarded(Step&& step) {
  // Only std::exception is caught; anything else leaves the tick.
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

// With base 210, rate 209 makes every 2nd call due (2 > 1) and rate 200 every 11th (11 > 10). The
// count is zeroed before the refresh runs, so a refresh that throws waits for its next due call.
bool RefreshPacing::due(std::int32_t updateRate) {
  if (++count_ <= rateBase_ - updateRate) return false;
  count_ = 0;
  return true;
}

InfoBar::InfoBar(InfoBarSources sources)
    : sources_(std::move(sources)),
      lines_(sources_.language),
      markers_(sources_.programDir, sources_.reportStuckFile) {}

void InfoBar::loadJobFile() {
  const auto jobFile = exchange::readJobFile(sources_.programDir);
  if (!jobFile) return;
  if (!takeSchedule(jobFile->schedule)) {
    throw std::runtime_error("auftragInfos.cfg has fewer than 7 lines");
  }
}

// Stops at the first missing part: with a line and a start time but no tour, only jobLine_
// changes.
bool InfoBar::takeSchedule(const exchange::JobSchedule& schedule) {
  if (!schedule.line) return false;
  jobLine_ = *schedule.line;
  if (!schedule.tour) return false;
  jobTour_ = *schedule.tour;
  if (!schedule.startTime) return false;
  jobStartTime_ = *schedule.startTime;
  return true;
}

void InfoBar::tick(const BarSettings& settings) {
  const auto silentSince = pluginSilentSince(sources_.store, std::chrono::steady_clock::now());
  // pluginSilent_ still holds the answer of the tick before.
  if (pluginSilent_ && !silentSince) {
    // The plugin's first line after a silence brings the live values back at once.
    clockLinePacing_.makeDue();
    passengerLinePacing_.makeDue();
  }
  pluginSilent_ = silentSince.has_value();
  // The refreshes see the lines as they left them, not the notice over them.
  if (showsNotice()) uncoverNotice();
  guarded([&] { refreshClockLine(settings); });
  guarded([&] { refreshPassengerLine(settings); });
  guarded([&] { refreshTemperatures(settings); });
  guarded([&] { checkNewJob(); });
  // Comes after the refreshes, which would paint the lines white again, and before the notice is
  // laid back, so the grey is kept underneath it.
  if (silentSince) {
    guarded([&] {
      lines_.showPluginSilence(
          sources_.language.textWith(TextKey::noDataSince, localClockText(*silentSince)));
    });
  }
  // showNotice() sets 110, so 109 ticks cover the lines again and the 110th leaves them bare.
  if (showsNotice() && --noticeTicksLeft_ > 0) coverWithNotice();
}

void InfoBar::refreshClockLine(const BarSettings& settings) {
  if (!clockLinePacing_.due(settings.updateRate)) return;
  const LiveValueStore& store = sources_.store;
  guarded([&] {
    // Looked for only when the clock line is due; its own guard lets the line refresh go on if
    // this fails.
    if (markers_.take(exchange::kCloseNowMarker)) {
      sources_.simulator.killSimulator();
    }
  });
  lines_.refreshClockLine({
      .clockText = store.get(slot::clockText),
      .delay = store.get(slot::delay),
      .speed = store.get(slot::speed),
      .stopRequest = store.get(slot::stopRequest),
      .scheduleConfirmed = scheduleConfirmed_,
      .finishEnabled = sources_.tourFinish.enabled(),
      .showDelay = settings.showDelay,
      .showSpeed = settings.showSpeed,
      .accidentDetected = sources_.accidentSignals.accidentDetected.load(),
      .breakActive = sources_.breakState.isBreakActive(),
      .breakSecondsLeft = sources_.breakState.breakSecondsLeft(),
  });
  guarded([&] { writeTankFileOnce(); });
}

void InfoBar::writeTankFileOnce() {
  // The career application removes the file once it has taken the level; never overwrite it.
  const std::string tankLevel = sources_.store.get(slot::tankLevel);
  // Compared as text: only an empty level or exactly "0" is held back, "0,0" would be written.
  if (tankLevel.empty() || tankLevel == "0") return;
  if (std::filesystem::exists(exchange::exchangePath(sources_.programDir, exchange::kTankFile))) {
    return;
  }
  exchange::writeTankFile(sources_.programDir, tankLevel);
}

void InfoBar::refreshPassengerLine(const BarSettings& settings) {
  if (!passengerLinePacing_.due(settings.updateRate)) return;
  const LiveValueStore& store = sources_.store;
  BreakState& breakState = sources_.breakState;
  lines_.refreshPassengerLine({
      .clockText = store.get(slot::clockText),
      .passengers = store.get(slot::passengers),
      .nextStop = store.get(slot::nextStop),
      .terminus = store.get(slot::terminus),
      .jobLine = jobLine_,
      .jobTour = jobTour_,
      .jobStartTime = jobStartTime_,
      .passengerLimit = sources_.language.passengerLimit(),
      .scheduleConfirmed = scheduleConfirmed_,
      .finishEnabled = sources_.tourFinish.enabled(),
      .damageLineHold = damageLineHold_,
      .breakActive = breakState.isBreakActive(),
      .breakAllowed = breakState.isBreakAllowed(),
  });
  // Taken after the line was built, so the texts for an enabled finish show from the next due
  // refresh.
  guarded([&] {
    if (markers_.take(exchange::kButtonEnableMarker)) {
      sources_.tourFinish.enable();
    }
  });
}

void InfoBar::refreshTemperatures(const BarSettings& settings) {
  if (!temperaturePacing_.due(settings.updateRate)) return;
  lines_.refreshTemperatures(sources_.store.get(slot::temperatureInside),
                             sources_.store.get(slot::temperatureOutside), scheduleConfirmed_,
                             sources_.decimalSeparator);
}

void InfoBar::checkNewJob() {
  const auto schedule = exchange::takeNewJobRequest(markers_);
  if (!schedule) return;
  // The career application evaluates a finished tour before it hands out the next job.
  sources_.tourFinish.beginJob(*schedule);
  // A short request sets what it has and keeps the confirmation as it was.
  if (takeSchedule(*schedule)) scheduleConfirmed_ = false;
}

void InfoBar::confirmSchedule() {
  scheduleConfirmed_ = true;
  // Base 300 means up to 101 calls between two temperature refreshes; made due, the next one does
  // not wait for that.
  temperaturePacing_.makeDue();
}

void InfoBar::showNotice(std::string text) {
  if (damageLineHold_) return;
  // Lifted first, or coverWithNotice() would save the old notice as the lines underneath.
  if (showsNotice()) uncoverNotice();
  // Two sentences make two lines; a notice of one sentence leaves the passenger line empty.
  const auto end = text.find(". ");
  // In "Bus late. Drive on." the match is at 8: the first line gets 9 characters with the full
  // stop, the second gets "Drive on.".
  noticeFirst_ = {text.substr(0, end == std::string::npos ? end : end + 1), LineColour::yellow};
  noticeRest_ = {end == std::string::npos ? std::string() : text.substr(end + 2),
                 LineColour::yellow};
  noticeTicksLeft_ = kNoticeTicks;
  coverWithNotice();
}

void InfoBar::coverWithNotice() {
  clockUnderNotice_ = lines_.clockLine();
  passengerUnderNotice_ = lines_.passengerLine();
  lines_.setClockLine(noticeFirst_);
  lines_.setPassengerLine(noticeRest_);
}

void InfoBar::uncoverNotice() {
  lines_.setClockLine(clockUnderNotice_);
  lines_.setPassengerLine(passengerUnderNotice_);
}

void InfoBar::showDamageLine(std::string text) {
  // Uncovered while noticeTicksLeft_ still says that a notice shows; zeroing it first would leave
  // the notice on the clock line.
  if (showsNotice()) uncoverNotice();
  noticeTicksLeft_ = 0;
  damageLineHold_ = true;
  lines_.showDamageLine(std::move(text));
}

}  // namespace kandrel
