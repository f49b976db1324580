/*
 * Keeps the devices' requests from the first asking to the driver's decision. One mutex guards the
 * waiting list, the request on show and the record of recent askers, while callbacks are taken out
 * under it and run after its release. No timer runs here: callers pass the time, and stale records
 * are dropped when a device asks or the overlay looks.
 */
#include "approval/approval_book.h"

#include <algorithm>

namespace kandrel {
namespace {

// Enough to tell "many" from "a few", and no more: a flood of addresses cannot grow it.
constexpr std::size_t kMaxRecentAskers = 64;

}  // namespace

ApprovalBook::Asked ApprovalBook::ask(RequestKind kind, std::string_view address,
                                      Clock::time_point now, OnDecision onDecision) {
  // Copied under the lock and called after it, so the listener may call back into the book without
  // a deadlock.
  std::function<void()> listed;
  Asked asked;
  {
    std::scoped_lock guard(lock_);
    asked = askLocked(kind, address, now, onDecision);
    if (asked == Asked::listed) listed = listed_;
  }
  if (listed) listed();
  return asked;
}

void ApprovalBook::onListed(std::function<void()> listed) {
  std::scoped_lock guard(lock_);
  listed_ = std::move(listed);
}

ApprovalBook::Asked ApprovalBook::askLocked(RequestKind kind, std::string_view address,
                                            Clock::time_point now, OnDecision& onDecision) {
  if (neverAsk_) return Asked::notAsking;
  forgetStale(now);
  Key key{kind, std::string(address)};
  // The bound holds by dropping the asker silent the longest, and only for a new key; a known one
  // just gets a new time.
  if (recentAskers_.size() >= kMaxRecentAskers && !recentAskers_.contains(key)) {
    recentAskers_.erase(std::min_element(
        recentAskers_.begin(), recentAskers_.end(),
        [](const auto& one, const auto& other) { return one.second < other.second; }));
  }
  // Noted before the list is checked, so a device turned away by a full list still counts towards
  // the crowd.
  recentAskers_.insert_or_assign(std::move(key), now);
  // A repeated request keeps its place, its first time and its first callback; the new callback is
  // dropped unrun.
  if (const auto entry = find(kind, address); entry != entries_.end()) {
    entry->lastAsked = now;
    return Asked::alreadyWaiting;
  }
  // A full list turns the newcomer away; it is listed once a stale request has gone.
  if (entries_.size() >= kMaxWaiting) return Asked::listFull;
  entries_.push_back({{kind, std::string(address), now}, std::move(onDecision), now});
  return Asked::listed;
}

std::optional<ApprovalRequest> ApprovalBook::shownRequest(Clock::time_point now) {
  std::scoped_lock guard(lock_);
  forgetStale(now);
  // A request interrupted here keeps its shown flag, so it does not return to the overlay when the
  // crowd ends.
  if (crowded()) {
    shown_.reset();
    return std::nullopt;
  }
  // A request shown at 0 s is still returned at 19 s; at 20 s it gives way to the next unshown one
  // in this same call.
  if (shown_) {
    const auto entry = find(shown_->first.first, shown_->first.second);
    if (entry != entries_.end() && now - shown_->second < kShowTime) return entry->request;
    shown_.reset();
  }
  const auto next = std::find_if(entries_.begin(), entries_.end(),
                                 [](const Entry& entry) { return !entry.shown; });
  if (next == entries_.end()) return std::nullopt;
  next->shown = true;
  shown_.emplace(Key{next->request.kind, next->request.address}, now);
  return next->request;
}

std::size_t ApprovalBook::askingDevices(Clock::time_point now) {
  std::scoped_lock guard(lock_);
  forgetStale(now);
  // The count covers recent askers, not waiting requests: if one of two devices went silent 60 s
  // ago, its request is gone but the result is still 2.
  return crowded() && !entries_.empty() ? recentAskers_.size() : 0;
}

std::vector<ApprovalRequest> ApprovalBook::waiting() const {
  std::scoped_lock guard(lock_);
  std::vector<ApprovalRequest> requests;
  for (const Entry& entry : entries_) requests.push_back(entry.request);
  return requests;
}

bool ApprovalBook::decide(RequestKind kind, std::string_view address, Decision decision) {
  OnDecision onDecision;
  {
    std::scoped_lock guard(lock_);
    const auto entry = find(kind, address);
    if (entry == entries_.end()) return false;
    // Moved out before the erase destroys the entry, then run once the lock is free.
    onDecision = std::move(entry->onDecision);
    entries_.erase(entry);
    // A decided device no longer counts as asking, which may end the crowd and let the overlay
    // show requests again.
    recentAskers_.erase(Key{kind, std::string(address)});
  }
  if (onDecision) onDecision(decision);
  return true;
}

void ApprovalBook::neverAsk(bool never) {
  std::scoped_lock guard(lock_);
  neverAsk_ = never;
  if (!never) return;
  // The requests waiting are dropped unanswered: their devices stay unknown, as if never seen.
  entries_.clear();
  recentAskers_.clear();
  shown_.reset();
}

bool ApprovalBook::neverAsks() const {
  std::scoped_lock guard(lock_);
  return neverAsk_;
}

// The caller holds the lock, and the iterator is good only until the list changes.
std::deque<ApprovalBook::Entry>::iterator ApprovalBook::find(RequestKind kind,
                                                             std::string_view address) {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.request.kind == kind && entry.request.address == address;
  });
}

void ApprovalBook::forgetStale(Clock::time_point now) {
  std::erase_if(entries_,
                [now](const Entry& entry) { return now - entry.lastAsked >= kForgetAfter; });
  std::erase_if(recentAskers_,
                [now](const auto& asker) { return now - asker.second >= kCrowdTime; });
}

// Callers forget stale askers first, or old ones would count. The key includes the kind, so one
// address asking for both kinds makes a crowd.
bool ApprovalBook::crowded() const { return recentAskers_.size() > 1; }

}  // namespace kandrel
