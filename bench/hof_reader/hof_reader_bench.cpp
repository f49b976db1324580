// readHofCodes on a generated Hof file of 20 000 lines, as the code list window runs it 50 ms
// after it is shown. The counters "budgetShare..." give the time of one read as a share of those
// 50 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ibis/hof_codes.h"
#include "ibis/hof_sample.h"

namespace {

constexpr double kBudgetSeconds = 0.050;

// A program folder with a job file that names the Hof file, removed at the end.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& hofBytes) {
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() / ("kandrel-bench-" + std::to_string(random()));
    std::filesystem::create_directories(path_ / "vehicles" / "Vomaxo");
    write(path_ / "auftragInfos.cfg", "Bench.hof\r\ndeu\r\n");
    write(path_ / "vehicles" / "Vomaxo" / "Bench.hof", hofBytes);
  }
  ~ProgramFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  static void write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::path path_;
};

void readHofFile(benchmark::State& state,
                 const std::function<std::string(std::string_view)>& encode) {
  const kandrel::testing::HofSample sample = kandrel::testing::makeHofSample(20000);
  const std::string bytes = encode(sample.utf8Text);
  const ProgramFolder folder(bytes);
  std::vector<kandrel::DestinationCodeRow> destinationRows;
  std::vector<kandrel::TripRow> tripRows;
  std::chrono::duration<double> wallTime{0};
  std::clock_t processorTicks = 0;
  for (auto _ : state) {
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    kandrel::readHofCodes(folder.path(), destinationRows, tripRows);
    benchmark::DoNotOptimize(tripRows.data());
    processorTicks += std::clock() - processorStart;
    wallTime += std::chrono::steady_clock::now() - wallStart;
  }
  if (tripRows.size() != sample.tripCount)
    state.SkipWithError("the generated file was not read whole");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(bytes.size()));
  state.counters["fileKB"] = static_cast<double>(bytes.size()) / 1024.0;
  // Time of one read divided by the budget; 0.1 means a tenth of the 50 ms. The wall time counts
  // what the driver waits; the processor time is what the read costs when the machine is busy.
  const auto reads = static_cast<double>(state.iterations());
  state.counters["budgetShareWall"] = wallTime.count() / reads / kBudgetSeconds;
  state.counters["budgetShareCpu"] =
      static_cast<double>(processorTicks) / CLOCKS_PER_SEC / reads / kBudgetSeconds;
}

void BM_ReadHofWindows1252(benchmark::State& state) {
  readHofFile(state, kandrel::testing::toWindows1252);
}
void BM_ReadHofUtf16(benchmark::State& state) { readHofFile(state, kandrel::testing::toUtf16le); }

BENCHMARK(BM_ReadHofWindows1252)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadHofUtf16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
