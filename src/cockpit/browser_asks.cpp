/*
 * Keeps the browsers' requests to be paired in one deque, oldest first, from open() through
 * decide() to the take() that delivers the answer and removes the entry. An address has at most
 * one waiting request, and the addresses the driver refused are remembered in a second list. The
 * mutex guards both lists, since decisions and polls come from different threads.
 */
#include "cockpit/browser_asks.h"

#include <algorithm>

#include "cockpit/pairing_book.h"

namespace kandrel {

std::string BrowserAsks::open(std::string_view address) {
  std::scoped_lock guard(lock_);
  // A page that asks again, after a reload for example, gets the id it already had, so one address
  // cannot fill the list with waiting requests.
  const auto waiting =
      std::find_if(requests_.begin(), requests_.end(), [&](const Request& request) {
        return request.address == address && request.answer.state == State::waiting;
      });
  if (waiting != requests_.end()) return waiting->id;
  const auto decided = [](const Request& request) {
    return request.answer.state != State::waiting;
  };
  const auto waitingNow = [&](const Request& request) { return !decided(request); };
  if (std::count_if(requests_.begin(), requests_.end(), decided) >=
      static_cast<std::ptrdiff_t>(kMaxAnswers)) {
    requests_.erase(std::find_if(requests_.begin(), requests_.end(), decided));
  }
  // Pages that went away leave their ids behind: the oldest goes first.
  if (std::count_if(requests_.begin(), requests_.end(), waitingNow) >=
      static_cast<std::ptrdiff_t>(kMaxWaiting)) {
    // With 32 requests waiting, the first in the deque goes and the push below brings the count
    // back to 32.
    requests_.erase(std::find_if(requests_.begin(), requests_.end(), waitingNow));
  }
  requests_.push_back({PairingBook::randomToken(), std::string(address), {State::waiting, {}}});
  return requests_.back().id;
}

void BrowserAsks::drop(std::string_view id) {
  std::scoped_lock guard(lock_);
  if (const auto request = find(id); request != requests_.end()) requests_.erase(request);
}

void BrowserAsks::decide(std::string_view id, Decision decision, std::string token) {
  std::scoped_lock guard(lock_);
  const auto request = find(id);
  // The request may have been dropped or pushed out while the driver was deciding; the decision
  // then has nowhere to go.
  if (request == requests_.end()) return;
  if (decision == Decision::refuse) {
    refusedAddresses_.push_back(request->address);
    // The driver refuses one address at a time, so this stays small; a bound all the same.
    if (refusedAddresses_.size() > PairingBook::kMaxTokens) refusedAddresses_.pop_front();
  }
  request->answer = {decision == Decision::allow ? State::allowed : State::refused,
                     std::move(token)};
}

std::optional<BrowserAsks::Answer> BrowserAsks::take(std::string_view id,
                                                     std::string_view address) {
  std::scoped_lock guard(lock_);
  const auto request = find(id);
  // A known id from another address gets the same answer as an unknown id.
  if (request == requests_.end() || request->address != address) return std::nullopt;
  // Copied first, because erasing the entry would leave a reference into it dangling.
  Answer answer = request->answer;
  if (answer.state != State::waiting) requests_.erase(request);
  return answer;
}

bool BrowserAsks::refused(std::string_view address) const {
  std::scoped_lock guard(lock_);
  return std::find(refusedAddresses_.begin(), refusedAddresses_.end(), address) !=
         refusedAddresses_.end();
}

// The caller must hold lock_ already: the mutex is not recursive, so locking here would deadlock.
// The iterator is good only until the deque next changes.
std::deque<BrowserAsks::Request>::iterator BrowserAsks::find(std::string_view id) {
  return std::find_if(requests_.begin(), requests_.end(),
                      [&](const Request& request) { return request.id == id; });
}

}  // namespace kandrel
