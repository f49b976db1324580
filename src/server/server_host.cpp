#include "server/server_host.h"

#include "server/line_service.h"
#include "server/peer_address.h"
#include "server/plugin_feed.h"
#include "server/remote_display.h"
#include "server/simulator_version.h"
#include "server/tool_feed.h"

namespace kandrel {

namespace asio = boost::asio;

namespace {

constexpr std::size_t kMaxRemoteDevices = 5;
constexpr int kRemoteBacklog = 150;

ListenerSettings loopback(std::uint16_t port, std::string_view name, bool noteConnections) {
  return {asio::ip::address_v4::loopback(),
          port,
          std::nullopt,
          asio::socket_base::max_listen_connections,
          std::nullopt,
          name,
          noteConnections};
}

ListenerSettings everyInterface(std::uint16_t port, IdleLimit idleLimit, PeerAdmission& admission) {
  return {asio::ip::address_v4::any(),
          port,
          kMaxRemoteDevices,
          kRemoteBacklog,
          idleLimit,
          "remote display",
          true,
          &admission,
          ServiceThread::yieldsToThePlugin};
}

// The remote display's peers as the gate judges them; without a gate, this computer only.
class RemoteAdmission final : public PeerAdmission {
 public:
  explicit RemoteAdmission(RemoteDeviceGate* gate) : gate_(gate) {}

  bool admits(const asio::ip::address& peer) override {
    const DeviceAddress device = deviceAddressOf(peer);
    return gate_ ? gate_->admits(device, RemoteDeviceGate::Clock::now()) : device.loopback;
  }
  bool stillServes(const asio::ip::address& peer) const override {
    const DeviceAddress device = deviceAddressOf(peer);
    return gate_ ? gate_->serves(device) : device.loopback;
  }

 private:
  RemoteDeviceGate* const gate_;
};

}  // namespace

struct ServerHost::Impl {
  Impl(ServerContext context, ServerPorts ports, ServerTimeouts timeouts)
      : pluginFeed(context.store, context.accident, context.jobControls, context.tourEvents),
        simulatorVersion(context.fileVersion, context.programDir),
        toolFeed(std::make_shared<ToolFeed>(context.store, context.reader, simulatorVersion)),
        remoteDisplay(std::make_shared<RemoteDisplay>(context.store, context.userInterface,
                                                      std::move(context.ibisCodesAction))),
        remoteAdmission(context.remoteDevices),
        gate(context.remoteDevices),
        log(context.log) {
    // The plugin's port first: it is the one the driver cannot do without.
    plugin = start(PortRole::pluginFeed, loopback(ports.plugin, "plugin feed", true),
                   [this] { return std::make_shared<PluginExchange>(pluginFeed); });
    // The tool may connect for every question: its connections are not worth a line each.
    tool = start(PortRole::toolFeed, loopback(ports.tool, "tool feed", false),
                 [this] { return toolFeed; });
    // Devices on the network poll as fast as they like; the plugin comes first.
    remote = start(PortRole::remoteDisplay,
                   everyInterface(ports.remote, timeouts.remoteIdle, remoteAdmission),
                   [this] { return remoteDisplay; });
    // A device the driver takes back loses its connections, too.
    if (gate && remote) gate->onNarrowed([service = remote.get()] { service->closeUnserved(); });
  }

  // Each port on its own: one that cannot be opened costs only its own service.
  std::unique_ptr<LineService> start(PortRole role, const ListenerSettings& settings,
                                     ExchangeFactory makeExchange) {
    try {
      return std::make_unique<LineService>(settings, std::move(makeExchange), log);
    } catch (const std::exception& failure) {
      unserved.push_back({role, settings.port, portFailureOf(failure)});
      return nullptr;
    }
  }

  PluginFeed pluginFeed;
  SimulatorVersion simulatorVersion;
  std::shared_ptr<ToolFeed> toolFeed;
  std::shared_ptr<RemoteDisplay> remoteDisplay;
  RemoteAdmission remoteAdmission;
  RemoteDeviceGate* gate;
  EventLog& log;
  std::vector<UnservedPort> unserved;
  // After what they serve, so that they stop first.
  std::unique_ptr<LineService> plugin;
  std::unique_ptr<LineService> tool;
  std::unique_ptr<LineService> remote;
};

ServerHost::ServerHost(ServerContext context, ServerPorts ports, ServerTimeouts timeouts)
    : impl_(std::make_unique<Impl>(std::move(context), ports, timeouts)) {}

ServerHost::~ServerHost() {
  if (impl_->gate) impl_->gate->onNarrowed({});
  stop();
}

namespace {

std::uint16_t portOf(const std::unique_ptr<LineService>& service) {
  return service ? service->port() : 0;
}

}  // namespace

std::uint16_t ServerHost::pluginPort() const { return portOf(impl_->plugin); }
std::uint16_t ServerHost::toolPort() const { return portOf(impl_->tool); }
std::uint16_t ServerHost::remotePort() const { return portOf(impl_->remote); }

const std::vector<UnservedPort>& ServerHost::unservedPorts() const { return impl_->unserved; }

void ServerHost::closeRemoteDisplay() {
  if (impl_->remote) impl_->remote->stop();
}

void ServerHost::stop() {
  for (LineService* service : {impl_->plugin.get(), impl_->tool.get(), impl_->remote.get()}) {
    if (service) service->stop();
  }
}

}  // namespace kandrel
