/*
 * Sets up the objects that the windows and engine threads share. The constructor builds them from
 * the program folder, the platform services and the settings file; two helpers read the kept
 * settings there and hand out callbacks that write later choices back. The simulator reader is not
 * part of construction: startReader creates it from the finished members, and reader() is usable
 * from then on.
 */
#include "context/engine_context.h"

#include <system_error>

#include "common/exchange/exchange_files.h"
#include "common/exchange/kandrel_settings.h"
#include "common/path_text.h"
#include "common/program_dir.h"

namespace kandrel {

namespace {

std::int32_t jobKindAtStart(const std::filesystem::path& programDir) {
  const auto jobFile = exchange::readJobFile(programDir);
  return jobFile && jobFile->jobKind.isValid() ? jobFile->jobKind.value : 0;
}

RemoteDeviceGate makeRemoteDeviceGate(ApprovalBook& approvals,
                                      const std::filesystem::path& programDir, EventLog& log) {
  KandrelSettings settings = readKandrelSettings(programDir, log);
  approvals.neverAsk(settings.neverAskForDevices);
  // The folder is captured by value because the callback can run after this function has returned
  // and must not depend on the parameter. The log is captured by reference, since it outlives the
  // context.
  const auto saveAllowed = [programDir, &log](const std::vector<std::string>& allowed) {
    try {
      // Assigns this one field to the settings handed in; the callback in makeCockpitAddresses
      // changes the same file and likewise sets just its own field.
      changeKandrelSettings(programDir, [&allowed](KandrelSettings& changed) {
        changed.allowedRemoteDevices = allowed;
      });
    } catch (const std::system_error& failure) {
      // The decision holds for this run all the same.
      log.note(std::string(kKandrelSettingsFile) + " cannot be written: " + failure.what());
    }
  };
  return RemoteDeviceGate(approvals, std::move(settings.allowedRemoteDevices),
                          settings.allowEveryRemoteDevice, saveAllowed, log);
}

CockpitAddresses makeCockpitAddresses(const platform::NetworkInterfaces* interfaces,
                                      const std::filesystem::path& programDir, EventLog& log) {
  std::optional<HostAddress> kept;
  // Read without a log because makeRemoteDeviceGate reads the same file with the real one, so a
  // remark on its content is not noted twice.
  if (const auto chosen = readKandrelSettings(programDir, noEventLog()).cockpitAddress) {
    kept = HostAddress{chosen->address, chosen->adapter};
  }
  const auto keep = [programDir, &log](const HostAddress& address) {
    try {
      changeKandrelSettings(programDir, [&address](KandrelSettings& changed) {
        changed.cockpitAddress = {address.address, address.adapter};
      });
    } catch (const std::system_error& failure) {
      // The choice holds for this run all the same.
      log.note(std::string(kKandrelSettingsFile) + " cannot be written: " + failure.what());
    }
  };
  CockpitAddresses addresses(interfaces, std::move(kept), keep);
  log.note("addresses of this computer: " + addressListText(addresses.reachable()));
  return addresses;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here. Later
// ones rely on earlier ones: tourRecorder on store, tourFinish on tourRecorder, remoteDevices on
// approvals. `folder` has been moved from by then, hence this->programDir. The firewall and host
// services are dereferenced and must not be null; the screen and network interfaces are passed as
// pointers and may be.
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
      firewallRegistration(*platform.firewall, *platform.host, log),
      overlayScreen(platform.screen.get(), log),
      cockpitAddresses(
          makeCockpitAddresses(platform.networkInterfaces.get(), this->programDir, log)),
      remoteDevices(makeRemoteDeviceGate(approvals, this->programDir, log)),
      overlaySettings(this->programDir, log) {}

void EngineContext::checkProgramFolder() {
  if (canWriteIn(programDir)) return;
  log.note("the program folder cannot be written: the driver is told");
  // Posted: the message opens once the event loop runs, after the bar has taken the job's
  // language.
  userInterface.post([this] {
    userInterface.showModalMessage(
        language.textWith(TextKey::programFolderNotWritable, pathText(programDir)));
  });
}

void EngineContext::startReader(std::vector<SpeedCamera> cameras) {
  // The reader gets references to members of this context, and its text callbacks capture `this`.
  // They look the text up when called, so a language change after the start still counts.
  reader_ = std::make_unique<SimulatorReader>(ReaderSetup{
      .programDir = programDir,
      .simulator = *platform.simulator,
      .store = store,
      .controls = jobControls,
      .breakState = breakState,
      .ui = userInterface,
      .resetClockText =
          [this](std::string_view time) { return language.textWith(TextKey::resetClock, time); },
      .unsupportedBuildText = [this] { return language.text(TextKey::unsupportedBuild); },
      .cameras = std::move(cameras),
      .sleeper = std::make_unique<SteadySleeper>(),
      .log = log,
      .tourEvents = tourRecorder,
  });
  // Started in a separate step, when reader_ is already set, so readerStarted() and reader() work
  // from the reader's first moment.
  reader_->start();
}

void EngineContext::stopReader() {
  // Does nothing if no reader was created. The stopped reader is kept, so reader() stays valid
  // afterwards.
  if (reader_) reader_->stop();
}

}  // namespace kandrel
