// Lock-step round trips of one plugin connection: the real feed against a bare echo server with
// the same framing, and the feed again while five remote devices poll the summary flat out.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include "echo_server.h"
#include "server/plugin_feed.h"
#include "server/server_host.h"

namespace kandrel::bench {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

// 28 fields as the plugin sends them while driving.
const std::string kPluginLine =
    "47#####0#####21.5#####12#####0#####80.5#####0#####0#####0#####0#####0#####0#####0#####0"
    "#####0#####0#####-3.5#####30125#####0#####0#####0#####0#####+1#####Zentrum#####0"
    "#####plan.png#####Markt#####12 3\n";

class IdleReader final : public ReaderValues {
 public:
  std::int32_t getTile() const override { return 0; }
  double getPositionX() const override { return 0.0; }
  double getPositionY() const override { return 0.0; }
  RecordValue getRecordValue(int) const override { return 0; }
  std::int32_t getTourBaseline() const override { return 0; }
  bool getAccidentNoticeShown() const override { return false; }
  void setAccidentNoticeShown(bool) override {}
};

class NoWindows final : public UserInterface {
 public:
  void showModalMessage(const std::string&) override {}
  void post(std::function<void()>) override {}
};

class NoVersion final : public platform::FileVersion {
 public:
  std::string versionText(const std::filesystem::path&) const override { return "2.3.4.0"; }
};

// The engine objects the servers need, at rest.
struct Engine {
  Engine() { store.set(slot::stopRequest, "0"); }

  LiveValueStore store;
  IdleReader reader;
  AccidentSignals accident;
  JobControls jobControls;
  NoWindows userInterface;
  NoVersion fileVersion;
  ServerHost host{ServerContext{store, reader, accident, jobControls, userInterface, fileVersion,
                                ".", {}},
                  ServerPorts{0, 0, 0}};
};

// A blocking peer on loopback: sends a line, waits for the reply.
class Peer {
 public:
  explicit Peer(std::uint16_t port) : socket_(io_) {
    socket_.connect(tcp::endpoint(asio::ip::address_v4::loopback(), port));
    socket_.set_option(tcp::no_delay(true));
  }

  bool roundTrip(const std::string& line) {
    boost::system::error_code error;
    asio::write(socket_, asio::buffer(line), error);
    if (error) return false;
    const std::size_t length = asio::read_until(socket_, asio::dynamic_buffer(buffer_), '\n', error);
    if (error) return false;
    buffer_.erase(0, length);
    return true;
  }

 private:
  asio::io_context io_;
  tcp::socket socket_;
  std::string buffer_;
};

void roundTrips(benchmark::State& state, Peer& peer, const std::string& line) {
  for (auto _ : state) {
    if (!peer.roundTrip(line)) {
      state.SkipWithError("connection lost");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

// What the feed itself costs per line, without the network: reply, then store.
void BM_PluginLineInMemory(benchmark::State& state) {
  LiveValueStore store;
  AccidentSignals accident;
  JobControls jobControls;
  PluginFeed feed(store, accident, jobControls);
  PluginExchange exchange(feed);
  const std::string line = kPluginLine.substr(0, kPluginLine.size() - 1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(exchange.answer(line));
    benchmark::DoNotOptimize(exchange.afterReply(line));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PluginLineInMemory);

void BM_EchoRoundTrip(benchmark::State& state) {
  EchoServer echo;
  Peer peer(echo.port());
  roundTrips(state, peer, kPluginLine);
}
BENCHMARK(BM_EchoRoundTrip)->UseRealTime();

void BM_PluginRoundTrip(benchmark::State& state) {
  Engine engine;
  Peer peer(engine.host.pluginPort());
  roundTrips(state, peer, kPluginLine);
}
BENCHMARK(BM_PluginRoundTrip)->UseRealTime();

void BM_PluginRoundTripWhileFiveRemotesPoll(benchmark::State& state) {
  Engine engine;
  std::atomic<bool> polling{true};
  std::atomic<long> summaries{0};
  std::vector<std::thread> devices;
  for (int i = 0; i < 5; ++i) {
    devices.emplace_back([&, port = engine.host.remotePort()] {
      Peer device(port);
      while (polling && device.roundTrip("infosMainAnzeige\n")) summaries.fetch_add(1);
    });
  }
  Peer peer(engine.host.pluginPort());
  roundTrips(state, peer, kPluginLine);
  polling = false;
  for (auto& device : devices) device.join();
  state.counters["summaries_per_second"] =
      benchmark::Counter(static_cast<double>(summaries.load()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PluginRoundTripWhileFiveRemotesPoll)->UseRealTime();

}  // namespace
}  // namespace kandrel::bench

BENCHMARK_MAIN();
