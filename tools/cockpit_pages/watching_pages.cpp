/*
 * Acts as a number of paired pages that only listen. One HTTP request trades the code for a token,
 * which each WebSocket then presents in its handshake. Connecting is done step by step on the
 * caller's thread; afterwards a single reader thread runs all the reads and adds to the atomic
 * counters, which other threads may query meanwhile. Closing the sockets is what ends that thread.
 */
#include "cockpit_pages/watching_pages.h"

#include <stdexcept>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

namespace kandrel::tools {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;

tcp::endpoint loopback(std::uint16_t port) { return {asio::ip::address_v4::loopback(), port}; }

// The Host and (after "http://") the Origin the page's own requests carry.
std::string pageHost(std::uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

// The session token the right code earns.
std::string pairedToken(std::uint16_t port, const std::string& code) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect(loopback(port));
  http::request<http::string_body> request{http::verb::post, "/pair", 11};
  request.set(http::field::host, pageHost(port));
  request.set(http::field::origin, "http://" + pageHost(port));
  request.set(http::field::content_type, "application/json");
  request.body() = nlohmann::json{{"code", code}}.dump();
  // Sets the Content-Length from the body, so it has to come after the body is filled.
  request.prepare_payload();
  http::write(socket, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(socket, buffer, response);
  if (response.result() != http::status::ok) throw std::runtime_error("pairing refused");
  return nlohmann::json::parse(response.body()).at("token").get<std::string>();
}

}  // namespace

struct WatchingPages::Impl {
  struct Page {
    explicit Page(asio::io_context& io) : socket(io) {}
    websocket::stream<tcp::socket> socket;
    beast::flat_buffer buffer;
  };

  // Keeps exactly one read pending per page: each finished message is counted and dropped from the
  // buffer, then the next read starts. An error ends the chain for this page only, and the others
  // go on.
  void read(Page& page, WatchingPages& owner) {
    page.socket.async_read(page.buffer,
                           [this, &page, &owner](beast::error_code error, std::size_t length) {
                             if (error) return;
                             owner.messages_.fetch_add(1);
                             owner.bytes_.fetch_add(static_cast<long>(length));
                             page.buffer.consume(length);
                             read(page, owner);
                           });
  }

  // Declared before the pages so that it is destroyed after them, because their sockets depend on
  // it.
  asio::io_context io;
  // Handlers hold references to the pages, so each lives on the heap, where its address stays the
  // same as the vector grows.
  std::vector<std::unique_ptr<Page>> pages;
  std::thread reader;
};

WatchingPages::WatchingPages(std::uint16_t port, const std::string& code, int pages)
    : impl_(std::make_unique<Impl>()) {
  // As the page offers them: the token goes in the socket's protocol list.
  const std::string protocols = "kandrel, kandrel.token." + pairedToken(port, code);
  for (int i = 0; i < pages; ++i) {
    auto page = std::make_unique<Impl::Page>(impl_->io);
    page->socket.next_layer().connect(loopback(port));
    // The decorator changes the upgrade request while the handshake builds it, so it must be set
    // first.
    page->socket.set_option(
        websocket::stream_base::decorator([protocols, port](websocket::request_type& request) {
          request.set(http::field::sec_websocket_protocol, protocols);
          request.set(http::field::origin, "http://" + pageHost(port));
        }));
    page->socket.handshake(pageHost(port), "/live");
    impl_->read(*page, *this);
    impl_->pages.push_back(std::move(page));
  }
  // Started last, when every page has a read pending: run returns as soon as it has no work.
  // Messages that arrive earlier wait in their sockets.
  impl_->reader = std::thread([this] { impl_->io.run(); });
}

WatchingPages::~WatchingPages() {
  // The sockets are closed on the reader thread, as they must not be used from two threads at
  // once. Their pending reads then finish with an error and start no new ones, so run returns and
  // the join can complete.
  asio::post(impl_->io, [this] {
    for (auto& page : impl_->pages) {
      beast::error_code ignored;
      page->socket.next_layer().close(ignored);
    }
  });
  impl_->reader.join();
}

}  // namespace kandrel::tools
