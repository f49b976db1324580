#include "cockpit/cockpit_server.h"

#include <thread>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/system/system_error.hpp>

#include "cockpit/cockpit_shared.h"
#include "cockpit/http_session.h"
#include "cockpit/live_hub.h"
#include "platform/listening_socket.h"
#include "platform/thread_name.h"
#include "platform/thread_priority.h"

namespace kandrel {

namespace asio = boost::asio;
using asio::ip::tcp;

struct CockpitServer::Impl {
  Impl(CockpitContext context, std::uint16_t port, CockpitLimits limits)
      : shared{std::move(context), limits, PairingBook::randomToken()},
        hub(io, shared),
        acceptor(io) {
    const tcp::endpoint endpoint(asio::ip::address_v4::any(), port);
    acceptor.open(endpoint.protocol());
    const auto socket = static_cast<platform::NativeSocket>(acceptor.native_handle());
    if (const boost::system::error_code error = platform::claimListeningAddress(socket)) {
      throw boost::system::system_error(error, "claim address");
    }
    acceptor.bind(endpoint);
    acceptor.listen();
    accept();
    hub.start();
    network = std::thread([this] { runNetwork(); });
  }

  void accept() {
    acceptor.async_accept([this](const boost::system::error_code& error, tcp::socket socket) {
      if (error == asio::error::operation_aborted || !acceptor.is_open()) return;
      if (!error) std::make_shared<HttpSession>(std::move(socket), shared, hub)->run();
      accept();
    });
  }

  void runNetwork() {
    platform::nameCurrentThread("cockpit");
    // Phones on the network come after the simulator's plugin.
    platform::lowerCurrentThreadPriority();
    // Nothing a browser sends may end the cockpit: a failure escaping a handler is dropped.
    for (;;) {
      try {
        io.run();
        return;
      } catch (...) {
      }
    }
  }

  // Declared first: the io_context's pending handlers still hold connections that count here.
  CockpitShared shared;
  asio::io_context io{1};
  LiveHub hub;
  tcp::acceptor acceptor;
  std::thread network;
};

CockpitServer::CockpitServer(CockpitContext context, std::uint16_t port, CockpitLimits limits)
    : impl_(std::make_unique<Impl>(std::move(context), port, limits)) {}

CockpitServer::~CockpitServer() { stop(); }

std::uint16_t CockpitServer::port() const { return impl_->acceptor.local_endpoint().port(); }

void CockpitServer::stop() {
  if (!impl_->network.joinable()) return;
  asio::post(impl_->io, [this] {
    impl_->acceptor.close();
    impl_->hub.stop();
    // Open HTTP connections end with the io_context; none of them waits for anything.
    impl_->io.stop();
  });
  impl_->network.join();
}

}  // namespace kandrel
