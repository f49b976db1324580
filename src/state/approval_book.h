#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kandrel {

// What a device asks the driver for: a remote device to connect, a browser to pair with the
// cockpit while pairing by code is paused.
enum class RequestKind { remoteDevice, cockpitBrowser };

enum class Decision { allow, refuse };

struct ApprovalRequest {
  RequestKind kind;
  std::string address;
  std::chrono::steady_clock::time_point since;  // when it first asked
};

// The requests that wait for the driver's Allow or Refuse, whoever asks: the overlay shows one
// at a time, the Cockpit window lists them all. The list is bounded, so many addresses cannot
// bury the driver in requests, and the overlay shows an address at most once a minute. The
// network threads ask, the user-interface thread shows and decides.
class ApprovalBook {
 public:
  using Clock = std::chrono::steady_clock;
  // Runs on the thread that decides, with no lock held.
  using OnDecision = std::function<void(Decision)>;

  static constexpr std::size_t kMaxWaiting = 8;
  // How long the overlay shows one request before the next waiting one gets its turn, and how
  // long before the same address is shown again.
  static constexpr std::chrono::minutes kShowTime{1};

  enum class Asked { listed, alreadyWaiting, listFull };
  // A device of `kind` at `address` asks. A new request waits in the list (when there is room);
  // asking again while it waits only notes that the device is still there.
  Asked ask(RequestKind kind, std::string_view address, Clock::time_point now,
            OnDecision onDecision);

  // The device of a waiting request is still there (it asks again in its own way), so the overlay
  // may show it again after its minute. Adds nothing when no such request waits.
  void stillAsking(RequestKind kind, std::string_view address, Clock::time_point now);

  // The request the overlay shows now: the one on show until it is decided or its minute is
  // over, then the longest-waiting one whose address was not shown in the last minute and whose
  // device asked again since it was.
  std::optional<ApprovalRequest> shownRequest(Clock::time_point now);
  // Every waiting request, the oldest first.
  std::vector<ApprovalRequest> waiting() const;

  // The driver's answer: the request leaves the list and its asker hears the decision. False
  // when it no longer waits (decided in the other window, say).
  bool decide(RequestKind kind, std::string_view address, Decision decision);

 private:
  struct Entry {
    ApprovalRequest request;
    OnDecision onDecision;
    Clock::time_point lastAsked;
    std::optional<Clock::time_point> lastShown;
  };
  // With the lock held.
  std::deque<Entry>::iterator find(RequestKind kind, std::string_view address);
  static bool mayShow(const Entry& entry, Clock::time_point now);

  mutable std::mutex lock_;
  std::deque<Entry> entries_;  // oldest first
  // The request on show, found by kind and address.
  std::optional<std::pair<RequestKind, std::string>> shown_;
};

}  // namespace kandrel
