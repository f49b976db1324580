/*
 * Brings up the network servers on the engine context and shuts them down again. Set-up makes the
 * server host first, which hands back its failed ports as a list, and then the cockpit, which
 * reports a failure by throwing. Both kinds of failure end in the engine's list of unserved ports
 * and in a message to the driver. The servers hold references and callbacks into the engine and
 * this object, so both must outlive them.
 */
#include "app/program_servers.h"

#include <stdexcept>

#include "cockpit/cockpit_server.h"
#include "cockpit/lan_address.h"
#include "common/file_bytes.h"
#include "context/engine_context.h"
#include "report/journal_writer.h"
#include "report/running_tour_json.h"
#include "server/server_host.h"
#include "server/unserved_port.h"

namespace kandrel {

ProgramServers::ProgramServers(EngineContext& engine, std::function<void()> ibisCodesAction)
    : engine_(engine), ibisCodesAction_(std::move(ibisCodesAction)) {}

ProgramServers::~ProgramServers() = default;

void ProgramServers::setUp() {
  EngineContext& engine = engine_;
  servers_ = std::make_unique<ServerHost>(
      ServerContext{
          .store = engine.store,
          .reader = engine.reader(),
          .accident = engine.accidentSignals,
          .jobControls = engine.jobControls,
          .userInterface = engine.userInterface,
          .fileVersion = *engine.platform.fileVersion,
          .programDir = engine.programDir,
          .ibisCodesAction = [this] { ibisCodesAction_(); },
          .log = engine.log,
          .tourEvents = engine.tourRecorder,
          .remoteDevices = &engine.remoteDevices,
      },
      engine.serverPorts);
  // Each failure is recorded before the driver is told, and the loop goes on to the next port.
  for (const UnservedPort& unserved : servers_->unservedPorts()) {
    engine.unservedPorts.push_back(unserved);
    reportUnservedPort(unserved, engine.language, engine.userInterface);
  }
  startCockpit();
}

void ProgramServers::startCockpit() {
  EngineContext& engine = engine_;
  // Only a runtime_error counts as a port failure; another exception leaves the set-up.
  try {
    // The pointer is set only once the constructor has succeeded. After a throw it stays null,
    // which the invitation and the stop test for.
    cockpit_ = std::make_unique<CockpitServer>(
        CockpitContext{
            .store = engine.store,
            .pairing = engine.cockpitPairing,
            .languageCode = [&engine] { return engine.language.languageCode(); },
            .programDir = engine.programDir,
            .log = engine.log,
            .approvals = engine.approvals,
            .tourStatus = [&engine] { return runningTourJson(engine.tourRecorder.runningTour()); },
            .lastTourReport =
                [&engine] {
                  // An empty string stands both for no report yet and for a report file that
                  // cannot be read.
                  const auto report = engine.tourRecorder.runningTour().lastReport;
                  return report ? readFileBytes(*report).value_or(std::string()) : std::string();
                },
            .tourPage =
                [&engine](std::string_view name) {
                  return reportsPage(engine.programDir, name).value_or(std::string());
                },
            .runningJob =
                [&engine] {
                  // Without a running job the names are default-made, so the cockpit needs no
                  // separate case for it.
                  const auto job = engine.tourRecorder.runningTour().job;
                  return job ? RunningJobNames{job->line, job->tour} : RunningJobNames{};
                },
            .overlayHidden = [&engine] { return engine.overlayScreen.exclusive(); },
        },
        engine.cockpitPort);
  } catch (const std::runtime_error& failure) {
    // Like the other ports: the cockpit is missing for the run, everything else goes on.
    const PortFailure why = portFailureOf(failure);
    engine.log.note("browser cockpit cannot listen on port " + std::to_string(engine.cockpitPort) +
                    ": " + why.reason);
    engine.unservedPorts.push_back({PortRole::browserCockpit, engine.cockpitPort, why});
    reportUnservedPort(engine.unservedPorts.back(), engine.language, engine.userInterface);
    // Leaving here matters: the note below reads the port from the cockpit, which does not exist
    // now.
    return;
  }
  engine.log.note("browser cockpit at " +
                  cockpitAddress(engine.cockpitAddresses.announced().address, cockpit_->port()));
}

std::optional<std::string> ProgramServers::cockpitInvitation() const {
  if (!cockpit_) return std::nullopt;
  return "Kandrel cockpit: " +
         cockpitAddress(engine_.cockpitAddresses.announced().address, cockpit_->port()) +
         " pairing code " + engine_.cockpitPairing.code();
}

// Either pointer may be null when set-up failed or never ran. The objects stay allocated after
// stopping, so pointers handed out earlier hold until destruction.
void ProgramServers::stopServers() {
  if (cockpit_) cockpit_->stop();
  if (servers_) servers_->stop();
}

}  // namespace kandrel
