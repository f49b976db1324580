// The live value store under the plugin feed's write pattern while remote devices read their
// summary, and one loopback TCP round trip measured in the same run for comparison: storing one
// plugin line should cost well under 5 % of one round trip.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "store/live_value_store.h"

namespace {

using namespace kandrel;

constexpr int kSetsPerPluginLine = 28;
constexpr int kSummarySlots = 14;
constexpr int kSummaryReaders = 5;

// The stores of one plugin line: 27 fields and the derived clock text.
void storePluginLine(LiveValueStore& store, std::size_t lineNumber) {
  static const std::array<std::string, 4> kSpeeds{"0", "47", "51", "38"};
  static const std::array<std::string, 2> kStops{"Nürtingen ZOB", "Hauptbahnhof"};
  const std::string& speed = kSpeeds[lineNumber % kSpeeds.size()];
  const std::string& stop = kStops[lineNumber / 50 % kStops.size()];
  store.set(slot::speed, speed);
  store.set(slot::collisionReference, "0");
  store.set(slot::temperatureInside, "21");
  store.set(slot::passengers, "17");
  store.set(slot::feedField4, "0");
  store.set(slot::tankLevel, "73,5");
  store.set(slot::stopRequest, "0");
  store.set(slot::statusFlag1, false);
  store.set(slot::statusFlag2, true);
  store.set(slot::statusFlag3, false);
  store.set(slot::statusFlag4, false);
  store.set(slot::statusFlag5, false);
  store.set(slot::statusFlag6, false);
  store.set(slot::statusFlag7, false);
  store.set(slot::statusFlag8, false);
  store.set(slot::temperatureOutside, "8");
  store.set(slot::simTimeSeconds, "52382");
  store.set(slot::collisionX, 0.25);
  store.set(slot::collisionY, 5.5);
  store.set(slot::collisionZ, 0.0);
  store.set(slot::collisionSpeed, 0.0);
  store.set(slot::delay, "-1,9");
  store.set(slot::terminus, stop);
  store.set(slot::feedField24, "");
  store.set(slot::timetableTexture, "Fahrplan\\140.bmp");
  store.set(slot::nextStop, stop);
  store.set(slot::ibisDisplay, "140 Nürtingen");
  store.set(slot::clockText, "14:33:02");
}

// What a remote device's main display summary reads.
std::size_t readSummary(const LiveValueStore& store) {
  std::size_t size = store.get(slot::speed).size() + store.get(slot::delay).size() +
                     store.get(slot::passengers).size() + store.get(slot::nextStop).size() +
                     store.get(slot::terminus).size() + store.get(slot::clockText).size() +
                     store.get(slot::temperatureInside).size() +
                     store.get(slot::temperatureOutside).size() +
                     store.get(slot::stopRequest).size();
  for (const bool flag : {store.get(slot::statusFlag1), store.get(slot::reservedFlag1),
                          store.get(slot::reservedFlag2), store.get(slot::reservedFlag3),
                          store.get(slot::reservedFlag4)}) {
    size += flag ? 1U : 0U;
  }
  return size;
}

// Threads that run one job in a loop until the object goes away, with a short pause between
// runs. Real remote devices ask a few times a second; the pause keeps the load far above that
// while leaving the measured thread a share of the two cores a test machine may have, so that
// the figures show the store and not the scheduler.
class BackgroundLoad {
 public:
  template <class Job>
  BackgroundLoad(int threads, Job job) {
    for (int i = 0; i < threads; ++i) {
      threads_.emplace_back([this, job] {
        while (running_.load(std::memory_order_relaxed)) {
          job();
          std::this_thread::sleep_for(kPause);
        }
      });
    }
  }
  ~BackgroundLoad() {
    running_ = false;
    for (std::thread& thread : threads_) thread.join();
  }
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

 private:
  static constexpr std::chrono::microseconds kPause{20};
  std::atomic<bool> running_{true};
  std::vector<std::thread> threads_;
};

void BM_PluginLineStores(benchmark::State& state) {
  LiveValueStore store;
  BackgroundLoad readers(kSummaryReaders,
                         [&store] { benchmark::DoNotOptimize(readSummary(store)); });
  std::size_t line = 0;
  for (auto _ : state) storePluginLine(store, line++);
  state.counters["sets"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSetsPerPluginLine,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PluginLineStores)->UseRealTime()->Unit(benchmark::kNanosecond);

void BM_RemoteSummary(benchmark::State& state) {
  LiveValueStore store;
  storePluginLine(store, 0);
  std::size_t line = 0;
  BackgroundLoad feed(1, [&store, &line] { storePluginLine(store, line++); });
  BackgroundLoad otherReaders(kSummaryReaders - 1,
                              [&store] { benchmark::DoNotOptimize(readSummary(store)); });
  for (auto _ : state) benchmark::DoNotOptimize(readSummary(store));
  state.counters["gets"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSummarySlots,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RemoteSummary)->UseRealTime()->Unit(benchmark::kNanosecond);

// A connected pair of blocking TCP sockets over 127.0.0.1 (POSIX; the benchmarks run on Linux).
class LoopbackPair {
 public:
  LoopbackPair() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<sockaddr*>(&address), length);
    listen(listener, 1);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    client_ = socket(AF_INET, SOCK_STREAM, 0);
    connect(client_, reinterpret_cast<sockaddr*>(&address), length);
    server_ = accept(listener, nullptr, nullptr);
    close(listener);
    const int on = 1;
    setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(server_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  ~LoopbackPair() {
    close(client_);
    close(server_);
  }
  LoopbackPair(const LoopbackPair&) = delete;
  LoopbackPair& operator=(const LoopbackPair&) = delete;

  int client() const { return client_; }
  int server() const { return server_; }

 private:
  int client_ = -1;
  int server_ = -1;
};

void sendAll(int socket, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t sent = send(socket, data, size, 0);
    if (sent <= 0) return;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
}

bool receiveAll(int socket, char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t received = recv(socket, data, size, 0);
    if (received <= 0) return false;
    data += received;
    size -= static_cast<std::size_t>(received);
  }
  return true;
}

// One line out and its echo back, blocking, as a feed's peer sees it.
void BM_LoopbackRoundTrip(benchmark::State& state) {
  LoopbackPair sockets;
  std::thread echo([&sockets] {
    std::array<char, 256> buffer{};
    for (;;) {
      const ssize_t size = recv(sockets.server(), buffer.data(), buffer.size(), 0);
      if (size <= 0) return;
      sendAll(sockets.server(), buffer.data(), static_cast<std::size_t>(size));
    }
  });
  const std::string line = "52#####0#####21#####17#####0#####73,5#####0#####0#####14:33:02\r\n";
  std::string reply(line.size(), '\0');
  for (auto _ : state) {
    sendAll(sockets.client(), line.data(), line.size());
    if (!receiveAll(sockets.client(), reply.data(), reply.size())) state.SkipWithError("echo lost");
  }
  shutdown(sockets.client(), SHUT_RDWR);
  echo.join();
}
BENCHMARK(BM_LoopbackRoundTrip)->UseRealTime()->Unit(benchmark::kNanosecond);

// Prints the usual table, then how the stores of one plugin line compare to one round trip.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      nanoseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
      cpuNanoseconds_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double line = nanoseconds_["BM_PluginLineStores"];
    const double roundTrip = nanoseconds_["BM_LoopbackRoundTrip"];
    if (line <= 0 || roundTrip <= 0) return;
    std::printf("ns per set: %.1f\nns per summary (14 slots): %.1f\n", line / kSetsPerPluginLine,
                nanoseconds_["BM_RemoteSummary"]);
    std::printf(
        "stores of one plugin line / one loopback round trip: %.2f %% (target under 5 %%)\n",
        100.0 * line / roundTrip);
    // On a busy machine the wall time of the stores includes waiting for a core; their CPU time
    // is what the store itself costs.
    std::printf("the same with the CPU time of the stores: %.2f %%\n",
                100.0 * cpuNanoseconds_["BM_PluginLineStores"] / roundTrip);
  }

 private:
  std::map<std::string, double> nanoseconds_;
  std::map<std::string, double> cpuNanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
