#include "cockpit/http_session.h"

#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "cockpit/live_hub.h"
#include "cockpit/live_socket.h"

namespace kandrel {
namespace {

namespace beast = boost::beast;

std::string addressOf(const boost::asio::ip::tcp::socket& socket) {
  boost::system::error_code error;
  const auto peer = socket.remote_endpoint(error);
  return error ? std::string() : peer.address().to_string();
}

}  // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket socket, CockpitShared& shared, LiveHub& hub)
    : stream_(std::move(socket)),
      shared_(shared),
      hub_(hub),
      slot_(shared),
      peerAddress_(addressOf(stream_.socket())) {}

void HttpSession::readNext() {
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(shared_.limits.requestHeaderBytes));
  parser_->body_limit(shared_.limits.requestBodyBytes);
  stream_.expires_after(shared_.limits.idleHttp);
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
  // Closed, idle too long or not HTTP: the connection ends without an answer.
  if (error) return shutDown();

  const CockpitRequest& request = parser_->get();
  const std::string_view target(request.target().data(), request.target().size());
  if (beast::websocket::is_upgrade(request) && target == kLivePath) {
    std::string token = sessionTokenOf(request);
    if (shared_.context.pairing.knows(token)) {
      std::make_shared<LiveSocket>(std::move(stream_), shared_, hub_, std::move(token))
          ->open(request);
      return;
    }
  }
  respond(answerRequest(request, peerAddress_, shared_));
}

void HttpSession::respond(CockpitResponse response) {
  response_ = std::move(response);
  if (!parser_->is_done()) response_->keep_alive(false);
  http::async_write(stream_, *response_,
                    [self = shared_from_this()](const beast::error_code& error, std::size_t) {
                      if (error || !self->response_->keep_alive()) return self->shutDown();
                      self->readNext();
                    });
}

void HttpSession::shutDown() {
  beast::error_code ignored;
  stream_.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
  stream_.close();
}

}  // namespace kandrel
