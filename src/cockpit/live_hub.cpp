/*
 * Keeps the open cockpit sockets up to date: a joining socket gets the full set of values, then a
 * timer compares a fresh snapshot with the last one and sends the difference. start() has to come
 * before the first join(), or that join sends its values but sets off no ticks. The socket list,
 * the last snapshot and the two flags are shared by the public methods and the timer handler
 * without a lock, so these must not run at the same time.
 */
#include "cockpit/live_hub.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cockpit/live_socket.h"

namespace kandrel {

std::string valuesMessage(const LiveSnapshot& values) {
  nlohmann::json message{{"values", nlohmann::json::object()}};
  for (const auto& [name, value] : values) message["values"][name] = value;
  // The replace handler puts U+FFFD in place of invalid UTF-8, where the default one would throw.
  return message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

LiveHub::LiveHub(boost::asio::io_context& io, CockpitShared& shared)
    : timer_(io), shared_(shared) {}

void LiveHub::start() { running_ = true; }

void LiveHub::stop() {
  running_ = false;
  timer_.cancel();
  for (const auto& weak : sockets_) {
    if (const auto socket = weak.lock()) socket->close();
  }
  // Also ends the ticking when the timer had already expired and cancel() came too late: the
  // handler then finds no socket and does not schedule again.
  sockets_.clear();
}

void LiveHub::join(const std::shared_ptr<LiveSocket>& socket) {
  // Has to come before the push_back, or the newcomer would count against its own share and could
  // be picked to give way.
  makeRoomFor(*socket);
  // While no socket was open the hub slept, and its last snapshot is old.
  if (!ticking_) last_ = snapshot();
  // Sends last_, not a fresher snapshot, because the next tick sends only what differs from last_:
  // a value that changed and changed back in between would otherwise stay wrong on this page.
  socket->send(std::make_shared<const std::string>(valuesMessage(last_)));
  sockets_.push_back(socket);
  if (!ticking_ && running_) {
    ticking_ = true;
    scheduleTick();
  }
}

void LiveHub::makeRoomFor(const LiveSocket& newcomer) {
  std::erase_if(sockets_, [](const std::weak_ptr<LiveSocket>& weak) { return weak.expired(); });
  std::vector<std::shared_ptr<LiveSocket>> open;  // oldest first
  for (const auto& weak : sockets_) {
    // A closed socket can live on while its handlers hold it; giveWay() does nothing on it, so
    // picking it would free no place.
    if (const auto socket = weak.lock(); socket && !socket->closed()) open.push_back(socket);
  }
  const auto oldestOf = [&open](const auto& belongs) -> std::shared_ptr<LiveSocket> {
    const auto found = std::find_if(open.begin(), open.end(), belongs);
    return found == open.end() ? nullptr : *found;
  };
  const auto count = [&open](const auto& belongs) {
    return static_cast<std::size_t>(std::count_if(open.begin(), open.end(), belongs));
  };
  // Sockets without a token compare equal here, so overlays count together as one pairing.
  const auto ofPairing = [&](const auto& socket) { return socket->token() == newcomer.token(); };
  const auto ofAddress = [&](const auto& socket) {
    return socket->address() == newcomer.address();
  };
  // The newcomer counts already in the shared count, not yet among the hub's sockets.
  const bool full = shared_.liveSockets > shared_.limits.liveSockets;
  const std::size_t pairing = count(ofPairing);
  std::shared_ptr<LiveSocket> givesWay;
  // Without the check for 0, a full hub would enter this branch for a pairing with no socket, find
  // nobody and never try the later ones.
  if (pairing > 0 && (pairing >= shared_.limits.liveSocketsPerPairing || full)) {
    givesWay = oldestOf(ofPairing);
  } else if (count(ofAddress) >= shared_.limits.liveSocketsPerAddress) {
    givesWay = oldestOf(ofAddress);
  } else if (full) {
    std::map<std::string_view, std::size_t> held;
    for (const auto& socket : open) ++held[socket->address()];
    // With 3, 1 and 3 sockets held, the first address with 3 is taken, in the map's sorted order.
    // The keys point into the sockets, which `open` keeps alive.
    const auto most = std::max_element(
        held.begin(), held.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most != held.end()) {
      givesWay = oldestOf([&](const auto& socket) { return socket->address() == most->first; });
    }
  }
  if (givesWay) givesWay->giveWay();
}

void LiveHub::scheduleTick() {
  timer_.expires_after(shared_.limits.pushInterval);
  // The handler holds a bare `this`, so the hub must outlive the pending wait.
  timer_.async_wait([this](const boost::system::error_code& error) {
    if (!error) tick();
    // Without an open socket there is nobody to push to: the hub sleeps until the next one joins.
    if (error || sockets_.empty()) {
      ticking_ = false;
      return;
    }
    scheduleTick();
  });
}

void LiveHub::tick() {
  LiveSnapshot now = snapshot();
  const LiveSnapshot changed = changedValues(last_, now);
  last_ = std::move(now);
  // One text is built for all sockets and shared by their queues. With nothing changed the loop
  // below still runs, for the pairing check.
  const auto message =
      changed.empty() ? nullptr : std::make_shared<const std::string>(valuesMessage(changed));
  std::erase_if(sockets_, [](const std::weak_ptr<LiveSocket>& weak) { return weak.expired(); });
  for (const auto& weak : sockets_) {
    const auto socket = weak.lock();
    if (!socket) continue;
    // knows() is false for an empty token, so without this test every overlay would be closed. For
    // the others it also renews the browser's last-seen time on each tick.
    const bool standsOnPairing = !socket->token().empty();
    if (standsOnPairing && !shared_.context.pairing.knows(socket->token())) {
      socket->close();
    } else if (message) {
      socket->send(message);
    }
  }
}

LiveSnapshot LiveHub::snapshot() const {
  LiveSnapshot values = takeSnapshot(
      shared_.context.store, {std::chrono::steady_clock::now(), std::chrono::system_clock::now()});
  // emplace() leaves an entry alone that takeSnapshot() already made under the same name.
  values.emplace("language", shared_.context.languageCode());
  RunningJobNames job = shared_.context.runningJob();
  values.emplace("line", std::move(job.line));
  values.emplace("tour", std::move(job.tour));
  values.emplace("overlayHidden", shared_.context.overlayHidden() ? "true" : "false");
  return values;
}

}  // namespace kandrel
