#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

// The requests that wait for the driver's Allow or Refuse, whoever asks: the overlay shows a
// request once, for a short while, the Cockpit window lists them all. Nothing here may cover the
// simulator for long: a request whose device stopped asking leaves the list within a minute, the
// list is bounded (one request per kind and address), and while several devices ask the overlay
// shows no request at all, only a line on the info bar (see `askingDevices`). The driver may
// switch asking off, and every unknown device is refused. The network threads ask, the
// user-interface thread shows and decides.
class ApprovalBook {
 public:
  using Clock = std::chrono::steady_clock;
  // Runs on the thread that decides, with no lock held.
  using OnDecision = std::function<void(Decision)>;

  static constexpr std::size_t kMaxWaiting = 8;
  // How long the overlay shows a request: once, then it waits in the Cockpit window's list.
  static constexpr std::chrono::seconds kShowTime{20};
  // A request whose device asked no more for this long is gone (its browser stopped polling, its
  // remote device stopped connecting).
  static constexpr std::chrono::seconds kForgetAfter{45};
  // The devices that asked in this time count as asking at once.
  static constexpr std::chrono::minutes kCrowdTime{3};

  enum class Asked { listed, alreadyWaiting, listFull, notAsking };
  // A device of `kind` at `address` asks (again). A new request waits in the list when there is
  // room; asking again while it waits notes that the device is still there.
  Asked ask(RequestKind kind, std::string_view address, Clock::time_point now,
            OnDecision onDecision);

  // The request the overlay shows now: the one on show until it is decided or its time is over,
  // else the longest-waiting one never shown; none while more than one device asks.
  std::optional<ApprovalRequest> shownRequest(Clock::time_point now);
  // How many devices asked within kCrowdTime while more than one did and a request waits (the
  // info bar's line); else 0.
  std::size_t askingDevices(Clock::time_point now);
  // Every waiting request, the oldest first (stale ones leave at the next of the calls above).
  std::vector<ApprovalRequest> waiting() const;

  // The driver's answer: the request leaves the list and its asker hears the decision. False
  // when it no longer waits (decided in the other window, say).
  bool decide(RequestKind kind, std::string_view address, Decision decision);

  // `listed` runs on the asking thread, with no lock held, each time a new request starts to wait
  // (the overlay looks at the book only while one waits). Empty: nobody is told.
  void onListed(std::function<void()> listed);

  // "Never ask": every device not allowed is refused, and nobody asks the driver.
  void neverAsk(bool never);
  bool neverAsks() const;

 private:
  using Key = std::pair<RequestKind, std::string>;
  struct Entry {
    ApprovalRequest request;
    OnDecision onDecision;
    Clock::time_point lastAsked;
    bool shown = false;
  };
  // With the lock held.
  Asked askLocked(RequestKind kind, std::string_view address, Clock::time_point now,
                  OnDecision& onDecision);
  std::deque<Entry>::iterator find(RequestKind kind, std::string_view address);
  void forgetStale(Clock::time_point now);
  bool crowded() const;

  mutable std::mutex lock_;
  std::deque<Entry> entries_;  // oldest first
  // The request on show and since when.
  std::optional<std::pair<Key, Clock::time_point>> shown_;
  // Each device that asked lately, and when it last did; decided ones leave.
  std::map<Key, Clock::time_point> recentAskers_;
  bool neverAsk_ = false;
  std::function<void()> listed_;
};

}  // namespace kandrel
