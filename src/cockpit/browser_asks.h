#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "approval/approval_book.h"

namespace kandrel {

// The browsers that asked the driver to pair them while pairing by code is paused, each under a
// one-time request id that only the asking page knows: the page polls with it until the driver
// decides, then hears the answer once. The driver's decision comes on the user-interface thread,
// the polls on the network thread.
class BrowserAsks {
 public:
  // Decided answers nobody fetched yet, and requests still waiting (their pages may have gone);
  // the oldest goes when there are more.
  static constexpr std::size_t kMaxAnswers = 16;
  static constexpr std::size_t kMaxWaiting = 32;

  enum class State { waiting, allowed, refused };
  struct Answer {
    State state;
    std::string token;  // the new pairing's, when allowed
  };

  // The id of the request from `address`: the one still waiting, or a new one.
  std::string open(std::string_view address);
  // A request the driver could not be asked about (the list is full) is gone.
  void drop(std::string_view id);
  void decide(std::string_view id, Decision decision, std::string token = {});
  // The request's state for the address that asked; a decided request is answered once.
  std::optional<Answer> take(std::string_view id, std::string_view address);
  // The driver refused this address in this run: it is not asked about again.
  bool refused(std::string_view address) const;

 private:
  struct Request {
    std::string id;
    std::string address;
    Answer answer;
  };
  std::deque<Request>::iterator find(std::string_view id);

  mutable std::mutex lock_;
  std::deque<Request> requests_;  // oldest first
  std::deque<std::string> refusedAddresses_;
};

}  // namespace kandrel
