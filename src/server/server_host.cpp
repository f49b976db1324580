#include "server/server_host.h"

#include <future>
#include <thread>

#include <boost/asio/post.hpp>

#include "server/line_listener.h"
#include "server/plugin_feed.h"
#include "server/remote_display.h"
#include "server/simulator_version.h"
#include "server/tool_feed.h"

namespace kandrel {

namespace asio = boost::asio;

namespace {

constexpr std::size_t kMaxRemoteDevices = 5;
constexpr int kRemoteBacklog = 150;

ListenerSettings loopback(std::uint16_t port) {
  return {asio::ip::address_v4::loopback(), port, std::nullopt,
          asio::socket_base::max_listen_connections};
}

ListenerSettings everyInterface(std::uint16_t port) {
  return {asio::ip::address_v4::any(), port, kMaxRemoteDevices, kRemoteBacklog};
}

}  // namespace

struct ServerHost::Impl {
  Impl(ServerContext context, ServerPorts ports)
      : pluginFeed(context.store, context.accident, context.jobControls),
        simulatorVersion(context.fileVersion, context.programDir),
        toolFeed(std::make_shared<ToolFeed>(context.store, context.reader, simulatorVersion)),
        remoteDisplay(std::make_shared<RemoteDisplay>(context.store, context.userInterface,
                                                      std::move(context.ibisCodesAction))),
        plugin(io, loopback(ports.plugin),
               [this] { return std::make_shared<PluginExchange>(pluginFeed); }),
        tool(io, loopback(ports.tool), [this] { return toolFeed; }),
        remote(io, everyInterface(ports.remote), [this] { return remoteDisplay; }) {
    plugin.startAccepting();
    tool.startAccepting();
    remote.startAccepting();
    network = std::thread([this] { runNetwork(); });
  }

  void runNetwork() {
    // A failure that escapes a handler must not end the servers; the loop ends once every
    // listener and connection is closed.
    for (;;) {
      try {
        io.run();
        return;
      } catch (...) {
      }
    }
  }

  void closeAll() {
    plugin.close();
    tool.close();
    remote.close();
  }

  asio::io_context io{1};
  PluginFeed pluginFeed;
  SimulatorVersion simulatorVersion;
  std::shared_ptr<ToolFeed> toolFeed;
  std::shared_ptr<RemoteDisplay> remoteDisplay;
  LineListener plugin;
  LineListener tool;
  LineListener remote;
  std::thread network;
};

ServerHost::ServerHost(ServerContext context, ServerPorts ports)
    : impl_(std::make_unique<Impl>(std::move(context), ports)) {}

ServerHost::~ServerHost() { stop(); }

std::uint16_t ServerHost::pluginPort() const { return impl_->plugin.port(); }
std::uint16_t ServerHost::toolPort() const { return impl_->tool.port(); }
std::uint16_t ServerHost::remotePort() const { return impl_->remote.port(); }

void ServerHost::closeRemoteDisplay() {
  if (!impl_->network.joinable()) return impl_->remote.close();
  std::promise<void> closed;
  asio::post(impl_->io, [this, &closed] {
    impl_->remote.close();
    closed.set_value();
  });
  closed.get_future().wait();
}

void ServerHost::stop() {
  if (!impl_->network.joinable()) return;
  asio::post(impl_->io, [this] { impl_->closeAll(); });
  impl_->network.join();
}

}  // namespace kandrel
