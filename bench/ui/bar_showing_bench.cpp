// The info bar's showing, as when the driver brings the faded-out overlay back: the show handler
// runs on the user-interface thread, and with it the check of the firewall rules (one pass over
// the rule list). Run offscreen (QT_QPA_PLATFORM=offscreen). The argument is the number of rules
// of Kandrel's name the firewall already holds for other folders (earlier installations), which
// the check compares one by one; "listingsPerShowing" counts the passes over the rule list.
// "system firewall" uses the firewall of the machine the benchmark runs on.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>

#include "app/program.h"
#include "context/engine_context.h"
#include "common/log/memory_log.h"
#include "support/temp_folder.h"
#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_file_version.h"
#include "platform/fake/fake_firewall.h"
#include "platform/fake/fake_host_system.h"
#include "platform/fake/fake_simulator_processes.h"
#include "ui/info_bar_window.h"
#include "ui/qt_user_interface.h"

namespace kandrel {
namespace {

// Shows and hides the bar `state` times over the program's windows on the given firewall.
void showBar(benchmark::State& state, std::unique_ptr<platform::Firewall> firewall,
             const platform::FakeFirewall* counted) {
  const testing::TempFolder folder;
  QtUserInterface userInterface;
  MemoryLog log;
  PlatformServices services;
  services.simulator = std::make_unique<platform::FakeSimulatorProcesses>();
  services.firewall = std::move(firewall);
  services.desktop = std::make_unique<platform::FakeDesktop>();
  services.fileVersion = std::make_unique<platform::FakeFileVersion>();
  services.host = std::make_unique<platform::FakeHostSystem>();
  EngineContext engine(folder.path(), std::move(services), userInterface, log);
  engine.serverPorts = {0, 0, 0};
  engine.cockpitPort = 0;
  {
    const Program program(engine);
    InfoBarWindow& bar = *program.parts().infoBar;
    bar.show();  // the first showing adds the missing rules
    bar.hide();
    const int listingsBefore = counted ? counted->listings() : 0;
    for (auto _ : state) {
      bar.show();
      QCoreApplication::processEvents();
      bar.hide();
    }
    if (counted) {
      state.counters["listingsPerShowing"] =
          benchmark::Counter(static_cast<double>(counted->listings() - listingsBefore) /
                             static_cast<double>(state.iterations()));
    }
  }
  userInterface.shutDown();
}

void fakeFirewall(benchmark::State& state) {
  auto firewall = std::make_unique<platform::FakeFirewall>();
  for (std::int64_t rule = 0; rule < state.range(0); ++rule) {
    firewall->holdRule({"Kandrel Plugin", "C:\\old\\" + std::to_string(rule) + "\\kandrel.exe",
                        static_cast<std::uint16_t>(4040 + rule % 4)});
  }
  const platform::FakeFirewall* counted = firewall.get();
  showBar(state, std::move(firewall), counted);
}
BENCHMARK(fakeFirewall)->Arg(0)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void systemFirewall(benchmark::State& state) {
  showBar(state, platform::makeSystemFirewall(), nullptr);
}
BENCHMARK(systemFirewall)->Name("system firewall")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kandrel

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
