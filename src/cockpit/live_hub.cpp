#include "cockpit/live_hub.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "cockpit/live_socket.h"

namespace kandrel {

std::string valuesMessage(const LiveSnapshot& values) {
  nlohmann::json message{{"values", nlohmann::json::object()}};
  for (const auto& [name, value] : values) message["values"][name] = value;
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
  sockets_.clear();
}

void LiveHub::join(const std::shared_ptr<LiveSocket>& socket) {
  makeRoomFor(socket->token());
  // While no socket was open the hub slept, and its last snapshot is old.
  if (!ticking_) last_ = snapshot();
  socket->send(std::make_shared<const std::string>(valuesMessage(last_)));
  sockets_.push_back(socket);
  if (!ticking_ && running_) {
    ticking_ = true;
    scheduleTick();
  }
}

void LiveHub::makeRoomFor(const std::string& token) {
  std::erase_if(sockets_, [](const std::weak_ptr<LiveSocket>& weak) { return weak.expired(); });
  std::vector<std::shared_ptr<LiveSocket>> ours;  // oldest first
  for (const auto& weak : sockets_) {
    const auto socket = weak.lock();
    if (socket && socket->token() == token && !socket->closed()) ours.push_back(socket);
  }
  // The newcomer counts already in the shared count, not yet among the hub's sockets.
  const bool full = shared_.liveSockets > shared_.limits.liveSockets;
  if (!ours.empty() && (ours.size() >= shared_.limits.liveSocketsPerPairing || full)) {
    ours.front()->giveWay();
  }
}

void LiveHub::scheduleTick() {
  timer_.expires_after(shared_.limits.pushInterval);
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
  const auto message =
      changed.empty() ? nullptr : std::make_shared<const std::string>(valuesMessage(changed));
  std::erase_if(sockets_, [](const std::weak_ptr<LiveSocket>& weak) { return weak.expired(); });
  for (const auto& weak : sockets_) {
    const auto socket = weak.lock();
    if (!socket) continue;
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
  values.emplace("language", shared_.context.languageCode());
  RunningJobNames job = shared_.context.runningJob();
  values.emplace("line", std::move(job.line));
  values.emplace("tour", std::move(job.tour));
  values.emplace("overlayHidden", shared_.context.overlayHidden() ? "true" : "false");
  return values;
}

}  // namespace kandrel
