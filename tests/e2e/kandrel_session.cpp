/*
 * Builds a complete Kandrel run out of child processes and lets tests act on it. The constructor
 * prepares the folder, starts the simulator and then Kandrel, and adds the plugin simulator and
 * the career watch only once Kandrel's ports accept connections; a failed step throws. After that,
 * tests steer the simulator through text commands that must answer "ok", and question Kandrel over
 * TCP.
 */
#include "e2e/kandrel_session.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "common/demo_route.h"
#include "common/line_connection.h"
#include "e2e/eventually.h"

namespace kandrel::e2e {
namespace {

using namespace std::chrono_literals;

// The plugin runs faster than the default 20 lines/s so the collision (line 100, after the 60
// lines Kandrel ignores) comes early.
constexpr const char* kPluginRate = "40";

}  // namespace

KandrelSession::KandrelSession() {
  // A write to a stand-in that has just died must fail, not end the tests.
  std::signal(SIGPIPE, SIG_IGN);
  // Must come before any launch: the wait below only sees that something accepts on the ports, so
  // another program there would pass for Kandrel.
  requireFreePorts();

  ChildProcess prepare({{KANDREL_E2E_CAREER_APP, "prepare", folder_.path().string()},
                        ".",
                        {},
                        folder_ / "prepare.log"});
  if (prepare.waitForExit(30s) != 0)
    throw std::runtime_error("career_app prepare failed: " + prepare.output());

  const auto kandrelCopy = folder_ / "kandrel";
  std::filesystem::copy_file(KANDREL_E2E_KANDREL, kandrelCopy);
  startSimulator();
  kandrel_ = std::make_unique<ChildProcess>(
      ChildProcess::Launch{{kandrelCopy.string(), "--print-cockpit-code"},
                           folder_.path(),
                           {{"QT_QPA_PLATFORM", "offscreen"}},
                           folder_ / "kandrel.output"});
  // An early exit also ends this wait, so true does not yet mean the ports are open; running() is
  // asked again below to tell the two apart.
  const bool listening = eventually(30s, [this] {
    return !kandrel_->running() ||
           (accepts(kPluginPort) && accepts(kToolPort) && accepts(kRemotePort));
  });
  if (!listening || !kandrel_->running()) {
    throw std::runtime_error("Kandrel did not come up on its three ports:\n" + kandrel_->output());
  }

  plugin_ = std::make_unique<ChildProcess>(
      ChildProcess::Launch{{KANDREL_E2E_PLUGIN_SIMULATOR, "--rate", kPluginRate, "--every-reply"},
                           folder_.path(),
                           {},
                           folder_ / "plugin.log"});
  career_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
      {KANDREL_E2E_CAREER_APP, "watch", folder_.path().string(), "--poll-ms", "50"},
      folder_.path(),
      {},
      folder_ / "career.log"});
}

KandrelSession::~KandrelSession() = default;

void KandrelSession::startSimulator() {
  simulator_ = std::make_unique<testing::SimulatorStandInChild>(KANDREL_E2E_SIMULATOR_STAND_IN);
  std::ostringstream position;
  position << "position " << tools::demo::kBusTile << " " << tools::demo::kBusPositionX << " "
           << tools::demo::kBusPositionY;
  if (simulator_->command(position.str()) != "ok")
    throw std::runtime_error("the fake simulator refused the bus position");
}

// Leaves simulator_ null: startSimulator() has to run before the next command or completedTours(),
// which use the pointer unchecked.
void KandrelSession::killSimulator() {
  simulator_->crash();
  simulator_.reset();
}

void KandrelSession::setCompletedTours(int tours) {
  if (simulator_->command("tours " + std::to_string(tours)) != "ok") {
    throw std::runtime_error("the fake simulator refused the completed tours");
  }
}

// "show" answers "record=V0,V1,... tile=..."; value 0 is the count of completed tours.
std::optional<int> KandrelSession::completedTours() const {
  const std::string shown = simulator_->command("show");
  const auto record = shown.find("record=");
  if (record == std::string::npos) return std::nullopt;
  // 7 is the length of "record="; atoi stops at the first comma, so "record=4,0" gives 4.
  return std::atoi(shown.c_str() + record + 7);
}

// A refused connection, a failed send and 2 s without a full line all give nullopt, so callers can
// poll with eventually() while Kandrel is not ready to answer.
std::optional<std::string> KandrelSession::ask(std::uint16_t port,
                                               const std::string& request) const {
  std::string error;
  auto connection = tools::LineConnection::connect("127.0.0.1", port, error);
  if (!connection || !connection->sendLine(request)) return std::nullopt;
  std::string reply;
  if (connection->readLine(reply, 2s) != tools::LineConnection::ReadResult::line)
    return std::nullopt;
  return reply;
}

}  // namespace kandrel::e2e
