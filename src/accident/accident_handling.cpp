#include "accident/accident_handling.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "accident/collision_zone.h"
#include "accident/damage_kinds.h"
#include "accident/damage_line.h"
#include "accident/damage_rules.h"
#include "common/number_text.h"

namespace kandrel {
namespace {

// A collision slower than this means the bus was standing: not the driver's fault.
constexpr double kStandingSpeed = 0.5;

// The simulator holds the bus while the driver reads the not-your-fault notice, and lets it go
// however the notice ends.
class HoldDuringNotice {
 public:
  explicit HoldDuringNotice(JobControls& controls) : controls_(controls) {
    controls_.holdCommand.store(JobControls::kHoldSet);
  }
  ~HoldDuringNotice() { controls_.holdCommand.store(JobControls::kHoldClear); }
  HoldDuringNotice(const HoldDuringNotice&) = delete;
  HoldDuringNotice& operator=(const HoldDuringNotice&) = delete;

 private:
  JobControls& controls_;
};

std::size_t timerIndex(AccidentTimer timer) { return static_cast<std::size_t>(timer); }

}  // namespace

AccidentHandling::AccidentHandling(std::filesystem::path programDir, AccidentLinks links,
                                   AccidentWindowHooks& window, UserInterface& ui,
                                   AccidentTexts texts, PercentDraw& percent)
    : programDir_(std::move(programDir)),
      links_(links),
      window_(window),
      ui_(ui),
      texts_(std::move(texts)),
      percent_(percent) {
  links_.signals.accidentDetected.store(false);
  applyDamagesBefore();
  loadVehicleSize();
}

void AccidentHandling::applyDamagesBefore() {
  const auto names = exchange::readDamagesBeforeFile(programDir_);
  // A file that is there but cannot be read stays for the career application to see.
  if (!names) return;
  for (const std::string& name : *names) {
    if (const auto flag = damageFlagNamed(name)) links_.store.set(*flag, true);
  }
  std::error_code ignored;
  std::filesystem::remove(exchange::exchangePath(programDir_, exchange::kDamagesBeforeFile),
                          ignored);
}

void AccidentHandling::loadVehicleSize() { vehicle_ = exchange::readBusDataFile(programDir_); }

void AccidentHandling::armEvaluation() {
  if (links_.signals.accidentDetected.load()) start(AccidentTimer::evaluation);
}

void AccidentHandling::evaluate() {
  stop(AccidentTimer::evaluation);
  const double collisionSpeed = links_.store.get(slot::collisionSpeed);
  const double force =
      collisionSpeed - ParseFloatTolerant(links_.store.get(slot::collisionReference));
  if (links_.signals.accidentDetected.load() && collisionSpeed < kStandingSpeed &&
      !links_.noticeFlag.getAccidentNoticeShown()) {
    giveNotYourFaultNotice();
  } else {
    recordDamages(force);
  }
}

void AccidentHandling::giveNotYourFaultNotice() {
  links_.noticeFlag.setAccidentNoticeShown(true);
  ++excusedAccidentCount_;
  {
    // The notice runs the event loop while it is open: later evaluations of this accident come
    // in meanwhile and, the notice being given, take the damage branch.
    HoldDuringNotice hold{links_.jobControls};
    ui_.showModalMessage(texts_.notYourFault());
  }
  window_.focusSimulator();
  start(AccidentTimer::afterAccidentHold);
}

void AccidentHandling::recordDamages(double force) {
  const std::string zone = collisionZoneOf(links_.store.get(slot::collisionX),
                                           links_.store.get(slot::collisionY), vehicle_);
  const std::vector<std::string> found = rollDamages(zone, force, links_.store, percent_);
  for (const std::string& name : found) {
    if (std::find(damageList_.begin(), damageList_.end(), name) == damageList_.end()) {
      damageList_.push_back(name);
    }
  }
  if (!collisionHandedOver_) {
    collisionHandedOver_ = true;
    links_.tourEvents.hand(TourEvent::of(TourEvent::Kind::collision, zone, found));
  }
  start(AccidentTimer::damageLineRelease);
  window_.showDamageLine(damageLineText(texts_.damages(), found));
  // The hold starts before the file is written, so an unwritable file cannot keep the accident
  // open; the next evaluation writes the whole list again.
  start(AccidentTimer::flagRefresh);
  start(AccidentTimer::afterAccidentHold);
  exchange::writeDamagesAfterFile(programDir_, damageList_);
}

void AccidentHandling::refreshDamageFlags() {
  for (const FlagId flag : kDamageFlags) {
    if (!links_.store.get(flag)) continue;
    links_.store.set(flag, false);
    links_.store.set(flag, true);
  }
}

void AccidentHandling::releaseDamageLine() { window_.releaseDamageLine(); }

void AccidentHandling::endAccident() {
  links_.signals.accidentDetected.store(false);
  stop(AccidentTimer::afterAccidentHold);
  links_.noticeFlag.setAccidentNoticeShown(false);
  collisionHandedOver_ = false;
}

void AccidentHandling::start(AccidentTimer timer) {
  bool& running = timerRunning_[timerIndex(timer)];
  if (running) return;
  running = true;
  // The feed must see the hold before the accident could be raised again.
  if (timer == AccidentTimer::afterAccidentHold)
    links_.signals.afterAccidentHoldRunning.store(true);
  window_.startTimer(timer);
}

void AccidentHandling::stop(AccidentTimer timer) {
  timerRunning_[timerIndex(timer)] = false;
  window_.stopTimer(timer);
  if (timer == AccidentTimer::afterAccidentHold)
    links_.signals.afterAccidentHoldRunning.store(false);
}

}  // namespace kandrel
