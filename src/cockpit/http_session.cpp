/*
 * Serves one accepted HTTP connection, answering its requests one after another until an error, a
 * refused place or an answer without keep-alive ends it. Each round goes from readNext through
 * readRequest and onRequest to respond, whose write handler starts the next round. The handlers
 * hold a shared pointer to the session, so it lives while an operation is pending and must be
 * owned by one before run is called. A granted WebSocket upgrade leaves this loop: its stream
 * moves to a LiveSocket.
 */
#include "cockpit/http_session.h"

#include <chrono>
#include <string>

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "cockpit/live_hub.h"
#include "cockpit/live_socket.h"
#include "cockpit/request_checks.h"

namespace kandrel {
namespace {

namespace beast = boost::beast;

// Read before the request itself, to learn that one has begun.
constexpr std::size_t kFirstBytes = 1024;

RequestPeer peerOf(const boost::asio::ip::tcp::socket& socket) {
  boost::system::error_code error;
  const auto remote = socket.remote_endpoint(error);
  const auto local = socket.local_endpoint(error);
  return {error ? std::string() : remote.address().to_string(), local.address(), local.port(),
          !error && remote.address().is_loopback()};
}

}  // namespace

// peer_ is read from stream_, which has to be initialised before it.
HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, CockpitShared& shared, LiveHub& hub)
    : stream_(std::move(socket)), shared_(shared), hub_(hub), peer_(peerOf(stream_.socket())) {}

HttpSession::~HttpSession() {
  if (place_) shared_.httpConnections.release(*place_);
}

void HttpSession::run() {
  // The book keeps this callback as long as the entry; a shared pointer in it would keep the
  // session alive, and the destructor would never give the place back.
  place_ = shared_.httpConnections.admit(peer_.address, [weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->shutDown();
  });
  if (!place_) {
    shared_.refusals.refused(peer_.address, "no place for the address",
                             std::chrono::steady_clock::now());
    return shutDown();
  }
  readNext();
}

void HttpSession::readNext() {
  // A Beast parser reads one message only, so each request gets a new one, with its limits set
  // before the first byte is parsed.
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(shared_.limits.requestHeaderBytes));
  parser_->body_limit(shared_.limits.requestBodyBytes);
  // One deadline for the whole request: a sender trickling its header is cut all the same.
  stream_.expires_after(shared_.limits.requestTime);
  // The last read may have taken in the start of the next request; waiting for fresh bytes then
  // could stall until the deadline.
  if (buffer_.size() > 0) return readRequest();
  // The first bytes tell the book that a request has begun, which it then never cuts.
  stream_.async_read_some(
      buffer_.prepare(kFirstBytes),
      [self = shared_from_this()](const beast::error_code& error, std::size_t received) {
        if (error) return self->shutDown();
        self->buffer_.commit(received);
        self->readRequest();
      });
}

void HttpSession::readRequest() {
  if (place_) shared_.httpConnections.requestBegun(*place_);
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                     self->onRequest(error);
                   });
}

void HttpSession::onRequest(const beast::error_code& error) {
  if (error == http::error::header_limit) {
    return respond(errorResponse({}, http::status::request_header_fields_too_large,
                                 "request header too large"));
  }
  if (error == http::error::body_limit) {
    return respond(errorResponse({}, http::status::payload_too_large, "request body too large"));
  }
  // Closed, cut, too slow or not HTTP: the connection ends without an answer.
  if (error == beast::error::timeout) {
    // Only a request that had begun is noted: an idle connection that times out ends in readNext's
    // handler.
    shared_.refusals.refused(peer_.address, "request too slow", std::chrono::steady_clock::now());
  }
  if (error) return shutDown();

  // Refers into parser_, so it is valid only until readNext replaces the parser or the session
  // ends.
  const CockpitRequest& request = parser_->get();
  if (std::optional<LiveAccess> access = liveAccessOf(request, peer_, shared_)) {
    shared_.httpConnections.release(*place_);
    place_.reset();
    std::make_shared<LiveSocket>(std::move(stream_), shared_, hub_, std::move(*access))
        ->open(request, checkedHost(request, peer_).value_or(std::string()));
    return;
  }
  respond(answerRequest(request, peer_, shared_));
}

void HttpSession::respond(CockpitResponse response) {
  // Kept in a member because the write needs the message until its handler runs.
  response_ = std::move(response);
  noteRefusal(*response_);
  addSecurityHeaders(*response_, checkedHost(parser_->get(), peer_).value_or(std::string()));
  // The unread rest would be taken for the next request. With a 4096-byte body limit, a 5000-byte
  // body leaves the parser unfinished, so the connection closes after the 413.
  if (!parser_->is_done()) response_->keep_alive(false);
  http::async_write(stream_, *response_,
                    [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                      if (error || !self->response_->keep_alive()) return self->shutDown();
                      if (self->place_)
                        self->shared_.httpConnections.requestAnswered(*self->place_);
                      // Comes after requestAnswered: with bytes already buffered it marks the next
                      // request as begun at once, and the book would otherwise clear that mark.
                      self->readNext();
                    });
}

void HttpSession::noteRefusal(const CockpitResponse& response) {
  const auto status = response.result();
  // A page not paired yet asks with 401 on every load; the rest tell of another site or a device
  // that should not be here.
  const bool refusal =
      status == http::status::misdirected_request || status == http::status::forbidden ||
      status == http::status::service_unavailable || status == http::status::too_many_requests;
  if (!refusal) return;
  shared_.refusals.refused(peer_.address, "answered " + std::to_string(response.result_int()),
                           std::chrono::steady_clock::now());
}

// May run twice: closing ends a pending read or write with an error, and its handler calls this
// again, so errors are ignored.
void HttpSession::shutDown() {
  beast::error_code ignored;
  stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
  stream_.close();
}

}  // namespace kandrel
