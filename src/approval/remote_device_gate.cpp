/*
 * Decides for each new connection whether it is served, and files the driver's answers in the
 * lists that later connections are judged by. admits() consults the lists first and asks the
 * approval book only when they give no verdict; the answer comes back through decided(). The lists
 * and the switch for every device change under lock_, while the log, the book and the callbacks
 * are called after its release, with copies made under it.
 */
#include "approval/remote_device_gate.h"

namespace kandrel {
namespace {

constexpr std::string_view kWho = "remote display";

std::string_view waitingReason(ApprovalBook::Asked asked) {
  switch (asked) {
    case ApprovalBook::Asked::listed:
      return "not allowed yet, the driver is asked";
    case ApprovalBook::Asked::alreadyWaiting:
      return "not allowed yet, waits for the driver";
    case ApprovalBook::Asked::listFull:
      return "not allowed yet, too many devices wait for the driver";
    case ApprovalBook::Asked::notAsking:
      return "not allowed, the driver asked not to be asked";
  }
  return {};
}

}  // namespace

// The set drops duplicate addresses and sorts the rest, so allowed() and saveAllowed_ give them in
// text order.
RemoteDeviceGate::RemoteDeviceGate(ApprovalBook& book, std::vector<std::string> allowed,
                                   bool allowEveryDevice, SaveAllowed saveAllowed, EventLog& log)
    : book_(book),
      saveAllowed_(std::move(saveAllowed)),
      log_(log),
      allowed_(allowed.begin(), allowed.end()),
      allowEveryDevice_(allowEveryDevice),
      refusals_(log, std::string(kWho)) {}

bool RemoteDeviceGate::admits(const DeviceAddress& address, Clock::time_point now) {
  bool refusedByTheDriver = false;
  {
    std::scoped_lock guard(lock_);
    // Checked before refused_, so a refused device is still served while every device is allowed.
    if (servesLocked(address)) return true;
    refusedByTheDriver = refused_.contains(address.text);
  }
  if (refusedByTheDriver) {
    refusals_.refused(address.text, "refused by the driver", now);
    return false;
  }
  // The callback holds `this` and its own copy of the text: the gate must outlive the waiting
  // question, the caller's address need not.
  const ApprovalBook::Asked asked =
      book_.ask(RequestKind::remoteDevice, address.text, now,
                [this, text = address.text](Decision decision) { decided(text, decision); });
  refusals_.refused(address.text, waitingReason(asked), now);
  return false;
}

bool RemoteDeviceGate::serves(const DeviceAddress& address) const {
  std::scoped_lock guard(lock_);
  return servesLocked(address);
}

bool RemoteDeviceGate::servesLocked(const DeviceAddress& address) const {
  return address.loopback || allowEveryDevice_ || allowed_.contains(address.text);
}

std::vector<std::string> RemoteDeviceGate::allowed() const {
  std::scoped_lock guard(lock_);
  return {allowed_.begin(), allowed_.end()};
}

void RemoteDeviceGate::decided(const std::string& address, Decision decision) {
  std::vector<std::string> toSave;
  {
    std::scoped_lock guard(lock_);
    if (decision == Decision::allow) {
      allowed_.insert(address);
      toSave.assign(allowed_.begin(), allowed_.end());
    } else {
      // Nothing takes an address out of refused_ again, and a refusal is not handed to
      // saveAllowed_.
      refused_.insert(address);
    }
  }
  const bool allow = decision == Decision::allow;
  log_.note(std::string(kWho) + ": the driver " + (allow ? "allowed " : "refused ") + address);
  if (allow && saveAllowed_) saveAllowed_(toSave);
}

void RemoteDeviceGate::forget(std::string_view address) {
  std::vector<std::string> toSave;
  {
    std::scoped_lock guard(lock_);
    const auto entry = allowed_.find(address);
    // An address that was not allowed changes nothing, so nothing is noted, saved or told.
    if (entry == allowed_.end()) return;
    allowed_.erase(entry);
    toSave.assign(allowed_.begin(), allowed_.end());
  }
  log_.note(std::string(kWho) + ": the driver forgot " + std::string(address));
  if (saveAllowed_) saveAllowed_(toSave);
  // Runs after the address has left allowed_, so serves() called from here already judges by the
  // shorter list.
  if (narrowed_) narrowed_();
}

bool RemoteDeviceGate::allowsEveryDevice() const {
  std::scoped_lock guard(lock_);
  return allowEveryDevice_;
}

void RemoteDeviceGate::allowEveryDevice(bool allow) {
  {
    std::scoped_lock guard(lock_);
    if (allowEveryDevice_ == allow) return;
    allowEveryDevice_ = allow;
  }
  log_.note(std::string(kWho) + (allow ? ": every device on the network is served"
                                       : ": only the devices the driver allowed are served"));
  // Allowing every device ends no connection, so only the change back is told.
  if (!allow && narrowed_) narrowed_();
}

void RemoteDeviceGate::onNarrowed(std::function<void()> narrowed) {
  narrowed_ = std::move(narrowed);
}

}  // namespace kandrel
