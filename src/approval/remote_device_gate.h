#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "approval/approval_book.h"
#include "approval/refusal_log.h"
#include "common/log/event_log.h"

namespace kandrel {

// The peer of a connection as the gate judges it.
struct DeviceAddress {
  std::string text;       // one form per device: an IPv4-mapped IPv6 address as IPv4
  bool loopback = false;  // this computer through its loopback addresses
};

// Which remote display devices are served. This computer's loopback addresses always are; a
// device on the network (even one of this computer's own addresses) only once the driver allowed
// it, unless the driver allows every device. A device not yet allowed is asked about through the
// approval book; one the driver refused is not asked about again in this run. Allowed addresses
// are kept by `saveAllowed`, every decision and refused connection is noted in the log. The
// network thread asks, the user-interface thread decides and changes.
class RemoteDeviceGate {
 public:
  using Clock = std::chrono::steady_clock;
  // Keeps the allowed addresses between runs; called on the deciding thread, no lock held.
  using SaveAllowed = std::function<void(const std::vector<std::string>&)>;

  RemoteDeviceGate(ApprovalBook& book, std::vector<std::string> allowed, bool allowEveryDevice,
                   SaveAllowed saveAllowed, EventLog& log = noEventLog());

  // Whether a new connection from `address` is served. When not, it is to be closed unanswered;
  // the refusal is noted and the driver asked where the rules say so.
  bool admits(const DeviceAddress& address, Clock::time_point now);
  // Whether a connection admitted before is still served (after Forget, say). Asks no one.
  bool serves(const DeviceAddress& address) const;

  std::vector<std::string> allowed() const;
  // The driver takes an allowed address back; its device is asked about again when it returns.
  void forget(std::string_view address);
  bool allowsEveryDevice() const;
  void allowEveryDevice(bool allow);

  // Told after forget() and after every device stopped being allowed, so that connections no
  // longer served can be closed. Set before the network threads start; runs with no lock held.
  void onNarrowed(std::function<void()> narrowed);

 private:
  void decided(const std::string& address, Decision decision);
  bool servesLocked(const DeviceAddress& address) const;

  ApprovalBook& book_;
  const SaveAllowed saveAllowed_;
  EventLog& log_;
  std::function<void()> narrowed_;
  mutable std::mutex lock_;
  std::set<std::string, std::less<>> allowed_;
  std::set<std::string, std::less<>> refused_;  // in this run
  bool allowEveryDevice_;
  RefusalLog refusals_;
};

}  // namespace kandrel
