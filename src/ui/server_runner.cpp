/*
 * Opens the listening ports and answers questions about them afterwards. setUp() builds the
 * ServerHost, reports the ports it could not open, then tries the cockpit, and makes the device
 * request window last. A cockpit that fails leaves cockpit_ null and cockpitUnserved_ filled, and
 * the query methods tell the two cases apart by these members. The lambdas given to the servers
 * capture the engine and the window set by reference, so both must outlive the servers.
 */
#include "ui/server_runner.h"

#include <stdexcept>

#include "cockpit/cockpit_server.h"
#include "cockpit/lan_address.h"
#include "common/file_bytes.h"
#include "context/engine_context.h"
#include "report/journal_files.h"
#include "report/running_tour_json.h"
#include "server/server_host.h"
#include "server/unserved_port.h"
#include "ui/device_request_window.h"
#include "ui/menu_panel.h"

namespace kandrel {

ServerRunner::ServerRunner(AppContext& app) : app_(app) {}

// Defined here because the header only declares the server and window classes, and unique_ptr
// needs the full types to delete them.
ServerRunner::~ServerRunner() = default;

void ServerRunner::setUp() {
  EngineContext& engine = app_.engine;
  WindowSet& windows = app_.windows;
  // The IBIS action reads the menu pointer when it runs, not now, so the menu must exist by the
  // first remote request.
  servers_ = std::make_unique<ServerHost>(
      ServerContext{
          .store = engine.store,
          .reader = engine.reader(),
          .accident = engine.accidentSignals,
          .jobControls = engine.jobControls,
          .userInterface = engine.userInterface,
          .fileVersion = *engine.platform.fileVersion,
          .programDir = engine.programDir,
          .ibisCodesAction = [&windows] { windows.menu->toggleIbisCodes(); },
          .log = engine.log,
          .tourEvents = engine.tourRecorder,
          .remoteDevices = &engine.remoteDevices,
      },
      engine.serverPorts);
  for (const UnservedPort& unserved : servers_->unservedPorts()) {
    reportUnservedPort(unserved, engine.language, engine.userInterface);
  }
  startCockpit();
  // Devices ask from now on; the overlay shows their requests.
  requestWindow_ = std::make_unique<DeviceRequestWindow>(app_);
}

void ServerRunner::startCockpit() {
  EngineContext& engine = app_.engine;
  try {
    // If the constructor throws, nothing is assigned and cockpit_ stays null.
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
                  // No report and an unreadable report both come out as an empty string.
                  const auto report = engine.tourRecorder.runningTour().lastReport;
                  return report ? readFileBytes(*report).value_or(std::string()) : std::string();
                },
            .tourPage =
                [&engine](std::string_view name) {
                  return reportsPage(engine.programDir, name).value_or(std::string());
                },
            .runningJob =
                [&engine] {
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
    // Kept apart because the ServerHost's list covers only its own ports; unservedPorts() joins
    // the two.
    cockpitUnserved_ = UnservedPort{PortRole::browserCockpit, engine.cockpitPort, why};
    reportUnservedPort(*cockpitUnserved_, engine.language, engine.userInterface);
    return;
  }
  engine.log.note("browser cockpit at " +
                  cockpitAddress(engine.cockpitAddresses.announced().address, cockpit_->port()));
}

std::optional<std::string> ServerRunner::cockpitInvitation() const {
  if (!cockpit_) return std::nullopt;
  return "Kandrel cockpit: " +
         cockpitAddress(app_.engine.cockpitAddresses.announced().address, cockpit_->port()) +
         " pairing code " + app_.engine.cockpitPairing.code();
}

// Before setUp() the list is empty, which does not mean that the ports are open.
std::vector<UnservedPort> ServerRunner::unservedPorts() const {
  std::vector<UnservedPort> unserved;
  if (servers_) unserved = servers_->unservedPorts();
  if (cockpitUnserved_) unserved.push_back(*cockpitUnserved_);
  return unserved;
}

std::uint16_t ServerRunner::cockpitPort() const {
  return cockpit_ ? cockpit_->port() : app_.engine.cockpitPort;
}

// The null checks allow this before setUp() and after a failed cockpit start. The objects are
// stopped but not deleted, so pointers from servers() and cockpit() stay valid.
void ServerRunner::stopServers() {
  if (cockpit_) cockpit_->stop();
  if (servers_) servers_->stop();
}

}  // namespace kandrel
