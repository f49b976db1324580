#include "context/engine_context.h"

#include "common/exchange/exchange_files.h"

namespace kandrel {

namespace {

std::int32_t jobKindAtStart(const std::filesystem::path& programDir) {
  const auto jobFile = exchange::readJobFile(programDir);
  return jobFile && jobFile->jobKind.isValid() ? jobFile->jobKind.value : 0;
}

}  // namespace

EngineContext::EngineContext(std::filesystem::path folder, PlatformServices services,
                             UserInterface& ui, EventLog& eventLog)
    : programDir(std::move(folder)),
      platform(std::move(services)),
      userInterface(ui),
      log(eventLog),
      language(this->programDir),
      breakState(jobKindAtStart(this->programDir)),
      tourRecorder(TourRecorderSetup{.programDir = this->programDir, .store = store, .log = log}),
      tourFinish(tourRecorder),
      firewallRegistration(*platform.firewall, *platform.host, log) {}

void EngineContext::startReader(std::vector<SpeedCamera> cameras) {
  reader_ = std::make_unique<SimulatorReader>(ReaderSetup{
      .programDir = programDir,
      .simulator = *platform.simulator,
      .store = store,
      .controls = jobControls,
      .breakState = breakState,
      .ui = userInterface,
      .resetClockText = [this](std::string_view time) { return language.resetClockText(time); },
      .unsupportedBuildText = [this] { return language.unsupportedBuildText(); },
      .cameras = std::move(cameras),
      .sleeper = std::make_unique<SteadySleeper>(),
      .log = log,
      .tourEvents = tourRecorder,
  });
  reader_->start();
}

void EngineContext::stopReader() {
  if (reader_) reader_->stop();
}

}  // namespace kandrel
