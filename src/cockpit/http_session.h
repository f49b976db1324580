#pragma once

#include <memory>
#include <optional>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>

#include "cockpit/cockpit_routes.h"
#include "cockpit/cockpit_shared.h"

namespace kandrel {

class LiveHub;

// One browser connection until it asks for the WebSocket: reads requests within the size and time
// limits, answers them one after another, and closes when idle. It holds a place in the
// connection book for as long as it lives, and ends when the book cuts it. A paired upgrade on
// "/live" hands the connection to a LiveSocket.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(boost::asio::ip::tcp::socket socket, CockpitShared& shared, LiveHub& hub);
  ~HttpSession();

  // Takes a place in the book and reads the first request; the connection closes unserved when
  // its address holds its share already.
  void run();

 private:
  void readNext();
  void readRequest();
  void onRequest(const boost::beast::error_code& error);
  void respond(CockpitResponse response);
  // A refusal the answer says (another host, another site, no place), bounded in the log.
  void noteRefusal(const CockpitResponse& response);
  void shutDown();

  boost::beast::tcp_stream stream_;
  CockpitShared& shared_;
  LiveHub& hub_;
  RequestPeer peer_;
  std::optional<ConnectionBook::Id> place_;
  boost::beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  std::optional<CockpitResponse> response_;
};

}  // namespace kandrel
