/*
 * Accepts TCP peers one at a time, turns away those the admission or the connection limit refuses,
 * and hands the rest to connections that report back here. One accept is pending at a time; its
 * handler starts the next, directly or after a pause when accepting failed. The map of open
 * connections is the shared state: the limit, the logged counts and the admission re-check read
 * it, and an entry leaves it only through forget. It has no lock, so calls that touch it must come
 * on the thread running the acceptor's io_context.
 */
#include "server/line_listener.h"

#include <chrono>

#include <boost/system/system_error.hpp>

#include "platform/listening_socket.h"
#include "server/port_failure.h"

namespace kandrel {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

constexpr std::chrono::milliseconds kAcceptRetryDelay{100};

tcp::acceptor openAcceptor(asio::io_context& io, const ListenerSettings& settings) {
  const tcp::endpoint endpoint(settings.address, settings.port);
  tcp::acceptor acceptor(io);
  acceptor.open(endpoint.protocol());
  const auto socket = static_cast<platform::NativeSocket>(acceptor.native_handle());
  // Needs the handle that open created and must precede bind, which takes the address. The error
  // code is thrown as the type Asio's own calls throw, so bindAcceptor catches both alike.
  if (const boost::system::error_code error = platform::claimListeningAddress(socket)) {
    throw boost::system::system_error(error, "claim address");
  }
  acceptor.bind(endpoint);
  acceptor.listen(settings.backlog);
  return acceptor;
}

tcp::acceptor bindAcceptor(asio::io_context& io, const ListenerSettings& settings, EventLog& log) {
  const std::string name(settings.name);
  try {
    tcp::acceptor acceptor = openAcceptor(io, settings);
    // With port 0 in the settings, the endpoint tells which port the system chose; the failure
    // line below can only name the requested 0.
    log.note(name + " listening on " + settings.address.to_string() + ":" +
             std::to_string(acceptor.local_endpoint().port()));
    return acceptor;
  } catch (const boost::system::system_error& failure) {
    log.note(name + " cannot listen on port " + std::to_string(settings.port) + ": " +
             portFailureOf(failure).reason);
    throw;
  }
}

}  // namespace

// acceptor_ must stay declared before port_, which reads the bound endpoint. The name is copied,
// but the log and the admission are only referred to and must outlive the listener.
LineListener::LineListener(asio::io_context& io, const ListenerSettings& settings,
                           ExchangeFactory makeExchange, EventLog& log)
    : acceptor_(bindAcceptor(io, settings, log)),
      retryTimer_(io),
      port_(acceptor_.local_endpoint().port()),
      maxConnections_(settings.maxConnections),
      connections_{settings.idleLimit, std::string(settings.name), settings.thread},
      makeExchange_(std::move(makeExchange)),
      log_(log),
      name_(settings.name),
      noteConnections_(settings.noteConnections),
      admission_(settings.admission),
      refusals_(log, std::string(settings.name)) {}

void LineListener::startAccepting() { accept(); }

// The acceptor closes first: handlers already queued then see it closed and start no new accept,
// and forget logs no "disconnected" lines during shutdown.
void LineListener::close() {
  boost::system::error_code ignored;
  acceptor_.close(ignored);
  retryTimer_.cancel();
  for (const auto& open : open_) open.first->close();
}

void LineListener::closeUnserved() {
  if (!admission_) return;
  for (const auto& [connection, peer] : open_) {
    if (!admission_->stillServes(peer)) connection->close();
  }
}

// The address is copied because erasing destroys it, and erasing comes before the note so that the
// count leaves this peer out: of 3 open, the line says 2.
void LineListener::forget(LineConnection& connection) {
  const auto entry = open_.find(&connection);
  if (entry == open_.end()) return;
  const asio::ip::address peer = entry->second;
  open_.erase(entry);
  if (acceptor_.is_open()) noteConnection("disconnected", peer);
}

// The entry stays until forget, so the count logged here still includes this connection.
void LineListener::timedOut(LineConnection& connection) {
  const auto entry = open_.find(&connection);
  if (entry != open_.end()) noteConnection("timed out, closing", entry->second);
}

void LineListener::refusedLine(LineConnection& connection, std::string_view why) {
  const auto entry = open_.find(&connection);
  if (entry == open_.end()) return;
  refusals_.refused(entry->second.to_string(), why, RefusalLog::Clock::now());
}

void LineListener::noteConnection(std::string_view what, const asio::ip::address& peer) {
  if (!noteConnections_) return;
  log_.note(name_ + ": " + std::string(what) + " " + peer.to_string() + " (" +
            std::to_string(open_.size()) + " open)");
}

void LineListener::accept() {
  acceptor_.async_accept(sockets_, [this](const boost::system::error_code& error,
                                          tcp::socket socket) {
    if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
    if (error) return acceptLater();
    boost::system::error_code peerError;
    const tcp::endpoint peer = socket.remote_endpoint(peerError);
    // A peer that has already gone has no address to judge, so the admission is not asked.
    // Admission comes before the limit: with a limit of 5 and 5 open, an unadmitted peer is not
    // logged as lacking a place.
    if (peerError || (admission_ && !admission_->admits(peer.address()))) {
      // Not a byte for a peer that is not served: the admission noted why.
      boost::system::error_code ignored;
      socket.close(ignored);
    } else if (maxConnections_ && open_.size() >= *maxConnections_) {
      // Noted before the peer sees its end: it may ask at once why.
      refusals_.refused(peer.address().to_string(), "all places taken", RefusalLog::Clock::now());
      boost::system::error_code ignored;
      socket.close(ignored);
    } else {
      // Each reply is one write: sending it at once costs nothing and spares a pipelining peer
      // the wait for its own delayed acknowledgement.
      boost::system::error_code ignored;
      socket.set_option(tcp::no_delay(true), ignored);
      auto connection =
          std::make_shared<LineConnection>(std::move(socket), makeExchange_(), *this, connections_);
      // Entered before start, so that reports from the connection find its peer. The map holds a
      // bare pointer and does not keep the connection alive: forget must come before it is
      // destroyed, or close would follow a dangling pointer.
      open_.emplace(connection.get(), peer.address());
      noteConnection("connected", peer.address());
      try {
        connection->start();
      } catch (const std::exception&) {
        // No thread to be had: the connection closes as it goes, and the log says it left.
      }
    }
    accept();
  });
}

void LineListener::acceptLater() {
  retryTimer_.expires_after(kAcceptRetryDelay);
  retryTimer_.async_wait([this](const boost::system::error_code& error) {
    // A wait that had already expired when close cancelled the timer arrives without an error,
    // hence the second check.
    if (!error && acceptor_.is_open()) accept();
  });
}

}  // namespace kandrel
