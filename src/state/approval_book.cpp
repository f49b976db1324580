/*
 * Keeps a bounded list of requests, each with the callback that hears its decision. ask() adds an
 * entry, shownRequest() picks the one on show and stamps its time, and decide() removes the entry
 * and runs its callback. The kind and address together identify a request. One mutex guards the
 * list and the shown key, and callers get copies, so nothing they hold points into the list.
 */
#include "state/approval_book.h"

#include <algorithm>
#include <tuple>

namespace kandrel {

ApprovalBook::Asked ApprovalBook::ask(RequestKind kind, std::string_view address,
                                      Clock::time_point now, OnDecision onDecision) {
  std::scoped_lock guard(lock_);
  // Looked up before the size check, so a waiting device is still recognised when the list is
  // full. Its first callback and `since` stay; the new callback is dropped.
  if (const auto entry = find(kind, address); entry != entries_.end()) {
    entry->lastAsked = now;
    return Asked::alreadyWaiting;
  }
  if (entries_.size() >= kMaxWaiting) return Asked::listFull;
  entries_.push_back({{kind, std::string(address), now}, std::move(onDecision), now, std::nullopt});
  return Asked::listed;
}

void ApprovalBook::stillAsking(RequestKind kind, std::string_view address, Clock::time_point now) {
  std::scoped_lock guard(lock_);
  if (const auto entry = find(kind, address); entry != entries_.end()) entry->lastAsked = now;
}

std::optional<ApprovalRequest> ApprovalBook::shownRequest(Clock::time_point now) {
  std::scoped_lock guard(lock_);
  if (shown_) {
    const auto entry = find(shown_->first, shown_->second);
    if (entry != entries_.end() && now - *entry->lastShown < kShowTime) return entry->request;
    shown_.reset();
  }
  // Never shown before shown long ago; among equals the one waiting longest.
  const auto showOrder = [](const Entry& entry) {
    // False sorts before true, so never-shown entries lead. With A shown at minute 1, B at minute
    // 2 and C never, the order is C, A, B.
    return std::make_tuple(entry.lastShown.has_value(),
                           entry.lastShown.value_or(Clock::time_point{}), entry.request.since);
  };
  auto next = entries_.end();
  for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
    if (!mayShow(*entry, now)) continue;
    if (next == entries_.end() || showOrder(*entry) < showOrder(*next)) next = entry;
  }
  if (next == entries_.end()) return std::nullopt;
  next->lastShown = now;
  shown_.emplace(next->request.kind, next->request.address);
  return next->request;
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
    // Taken out before the erase destroys the entry, and run below after the lock is released: a
    // callback that used this book under the lock would block on its own mutex.
    onDecision = std::move(entry->onDecision);
    entries_.erase(entry);
  }
  if (onDecision) onDecision(decision);
  return true;
}

std::deque<ApprovalBook::Entry>::iterator ApprovalBook::find(RequestKind kind,
                                                             std::string_view address) {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.request.kind == kind && entry.request.address == address;
  });
}

// Shown at 0 s and asking again at 20 s, a request may return from 60 s on; without that second
// ask it stays hidden but still waits in the list.
bool ApprovalBook::mayShow(const Entry& entry, Clock::time_point now) {
  if (!entry.lastShown) return true;
  // A device that gave up is not shown again; one still trying is, a minute later.
  return now - *entry.lastShown >= kShowTime && entry.lastAsked > *entry.lastShown;
}

}  // namespace kandrel
