// Lock-step round trips of one plugin connection: the real feed against a bare echo server with
// the same framing, and the feed again while five remote devices poll the summary flat out or
// eight paired cockpit pages watch the live values. Each runs three times unless asked otherwise;
// the end of the output gives the ratios of the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>

#include "cockpit/cockpit_server.h"
#include "cockpit_pages/watching_pages.h"
#include "common/log/file_log.h"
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
  std::optional<std::int32_t> getTourBaseline() const override { return 0; }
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

// The engine objects the servers need, at rest; the servers log into `log`.
struct Engine {
  explicit Engine(EventLog& eventLog = noEventLog()) : log(eventLog) {
    store.set(slot::stopRequest, "0");
  }

  LiveValueStore store;
  IdleReader reader;
  AccidentSignals accident;
  JobControls jobControls;
  NoWindows userInterface;
  NoVersion fileVersion;
  EventLog& log;
  ServerHost host{
      ServerContext{store, reader, accident, jobControls, userInterface, fileVersion, ".", {}, log},
      ServerPorts{0, 0, 0}};
};

// A log file in a folder of its own, removed at the end.
class TemporaryLog {
 public:
  TemporaryLog()
      : folder_(std::filesystem::temp_directory_path() /
                ("kandrel-bench-" + std::to_string(std::random_device{}()))),
        log_((std::filesystem::create_directories(folder_), folder_ / FileLog::kFileName)) {}
  ~TemporaryLog() {
    log_.flush();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  FileLog& log() { return log_; }

 private:
  std::filesystem::path folder_;
  FileLog log_;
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
    const std::size_t length =
        asio::read_until(socket_, asio::dynamic_buffer(buffer_), '\n', error);
    if (error) return false;
    buffer_.erase(0, length);
    return true;
  }

 private:
  asio::io_context io_;
  tcp::socket socket_;
  std::string buffer_;
};

double percentileMicroseconds(std::vector<std::chrono::nanoseconds>& samples, double fraction) {
  if (samples.empty()) return 0.0;
  const auto at = samples.begin() +
                  static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
  std::nth_element(samples.begin(), at, samples.end());
  return static_cast<double>(at->count()) / 1000.0;
}

// Round trips as fast as the peer can go; the p50 and p99 of their times become counters.
// Sends `line`, or `line` and `otherLine` by turns when there is another.
void roundTrips(benchmark::State& state, Peer& peer, const std::string& line,
                const std::string& otherLine = {}) {
  std::vector<std::chrono::nanoseconds> times;
  times.reserve(1 << 20);
  bool other = false;
  for (auto _ : state) {
    other = !other && !otherLine.empty();
    const auto start = std::chrono::steady_clock::now();
    if (!peer.roundTrip(other ? otherLine : line)) {
      state.SkipWithError("connection lost");
      break;
    }
    times.push_back(std::chrono::steady_clock::now() - start);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["p50_us"] = percentileMicroseconds(times, 0.50);
  state.counters["p99_us"] = percentileMicroseconds(times, 0.99);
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

// The cockpit runs on its own thread; its pushes (at most ten a second) must not slow the plugin.
void BM_PluginRoundTripWhileEightPagesWatch(benchmark::State& state) {
  Engine engine;
  PairingBook pairing;
  ApprovalBook approvals;
  CockpitServer cockpit(
      {engine.store, pairing, [] { return std::string("deu"); }, ".", noEventLog(), approvals}, 0);
  tools::WatchingPages pages(cockpit.port(), pairing.code(), 8);
  Peer peer(engine.host.pluginPort());
  // A speed that changes, as while driving, so that the pages get pushes.
  roundTrips(state, peer, kPluginLine, "46" + kPluginLine.substr(2));
  state.counters["pushes_per_page_per_second"] =
      benchmark::Counter(static_cast<double>(pages.messages()) / 8, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PluginRoundTripWhileEightPagesWatch)->UseRealTime();

// The feed while three threads log a thousand events each into the log file, again and again:
// against BM_PluginRoundTrip, what logging beside the plugin's thread costs it.
void BM_PluginRoundTripWhileThreeThreadsLog(benchmark::State& state) {
  TemporaryLog file;
  Engine engine(file.log());
  std::atomic<bool> logging{true};
  std::atomic<long> events{0};
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 3; ++thread) {
    threads.emplace_back([&, thread] {
      while (logging) {
        for (int event = 0; event < 1000; ++event) {
          file.log().note("thread " + std::to_string(thread) + " event " + std::to_string(event));
        }
        events.fetch_add(1000);
        file.log().flush();
      }
    });
  }
  Peer peer(engine.host.pluginPort());
  roundTrips(state, peer, kPluginLine);
  logging = false;
  for (auto& thread : threads) thread.join();
  state.counters["events_per_second"] =
      benchmark::Counter(static_cast<double>(events.load()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PluginRoundTripWhileThreeThreadsLog)->UseRealTime();

// Prints as usual and keeps the medians of the repeated runs for the ratios.
class MedianKeeper final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
      Median& median = medians[run.run_name.function_name];
      median.perSecond = counter(run, "items_per_second");
      median.p50 = counter(run, "p50_us");
      median.p99 = counter(run, "p99_us");
    }
  }

  struct Median {
    double perSecond = 0.0;
    double p50 = 0.0;
    double p99 = 0.0;
  };
  std::map<std::string, Median> medians;

 private:
  static double counter(const Run& run, const char* name) {
    const auto found = run.counters.find(name);
    return found == run.counters.end() ? 0.0 : found->second.value;
  }
};

void printRatios(const std::map<std::string, MedianKeeper::Median>& medians) {
  const auto get = [&medians](const char* name) {
    const auto found = medians.find(name);
    return found == medians.end() ? MedianKeeper::Median{} : found->second;
  };
  const auto echo = get("BM_EchoRoundTrip");
  const auto alone = get("BM_PluginRoundTrip");
  const auto loaded = get("BM_PluginRoundTripWhileFiveRemotesPoll");
  const auto logging = get("BM_PluginRoundTripWhileThreeThreadsLog");
  if (echo.perSecond <= 0.0 || alone.perSecond <= 0.0 || loaded.perSecond <= 0.0) return;
  std::printf("\nRatios of the medians:\n");
  std::printf("  plugin / bare echo round trips:         %.2f (goal >= 0.90)\n",
              alone.perSecond / echo.perSecond);
  std::printf("  plugin with 5 polling remotes / alone:  %.2f (goal >= 0.80)\n",
              loaded.perSecond / alone.perSecond);
  std::printf("  plugin p50 / p99 alone:                 %.1f / %.1f us\n", alone.p50, alone.p99);
  std::printf("  plugin p50 / p99 with 5 remotes:        %.1f / %.1f us\n", loaded.p50, loaded.p99);
  std::printf("  p99 with 5 remotes / p99 alone:         %.2f (goal <= 2.00)\n",
              loaded.p99 / alone.p99);
  const auto watched = get("BM_PluginRoundTripWhileEightPagesWatch");
  if (watched.perSecond > 0.0) {
    std::printf("  plugin with 8 cockpit pages / alone:    %.2f (goal >= 0.90)\n",
                watched.perSecond / alone.perSecond);
  }

  if (logging.perSecond <= 0.0) return;
  std::printf("  plugin with 3 threads logging / alone:  %.2f\n",
              logging.perSecond / alone.perSecond);
}

}  // namespace
}  // namespace kandrel::bench

int main(int argc, char** argv) {
  // Ratios come from medians: three runs each unless the command line asks for another number.
  std::vector<char*> arguments(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=3";
  if (std::none_of(arguments.begin(), arguments.end(), [](const char* argument) {
        return std::string_view(argument).starts_with("--benchmark_repetitions");
      })) {
    arguments.push_back(repetitions.data());
  }
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  kandrel::bench::MedianKeeper reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  kandrel::bench::printRatios(reporter.medians);
  return 0;
}
