#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "approval/approval_book.h"
#include "approval/remote_device_gate.h"
#include "bar/overlay_screen.h"
#include "bar/overlay_settings.h"
#include "bridge/simulator_reader.h"
#include "bridge/speed_camera.h"
#include "cockpit/cockpit_addresses.h"
#include "cockpit/cockpit_server.h"
#include "cockpit/pairing_book.h"
#include "common/log/event_log.h"
#include "context/firewall_registration.h"
#include "i18n/language.h"
#include "platform/desktop.h"
#include "platform/file_version.h"
#include "platform/firewall.h"
#include "platform/global_hotkey.h"
#include "platform/host_system.h"
#include "platform/network_interfaces.h"
#include "platform/screen_watch.h"
#include "platform/simulator_process.h"
#include "report/tour_recorder.h"
#include "server/server_host.h"
#include "server/unserved_port.h"
#include "state/accident_signals.h"
#include "state/break_state.h"
#include "state/job_controls.h"
#include "state/tour_finish.h"
#include "store/live_value_store.h"

namespace kandrel {

class UserInterface;

// The system services the program talks to; tests hand in fakes.
struct PlatformServices {
  std::unique_ptr<platform::SimulatorProcesses> simulator;
  std::unique_ptr<platform::Firewall> firewall;
  std::unique_ptr<platform::Desktop> desktop;
  std::unique_ptr<platform::FileVersion> fileVersion;
  // Null where the program runs without a global hotkey (tests that do not press it).
  std::unique_ptr<platform::GlobalHotkey> hotkey;
  // Windows itself or Wine.
  std::unique_ptr<platform::HostSystem> host;
  // Who holds the screen, which window comes to the front, where the simulator's window is. Null
  // in tests that have no screen to watch.
  std::unique_ptr<platform::ScreenWatch> screen;
  // Null where a test lists no network interfaces: the cockpit announces the route's address.
  std::unique_ptr<platform::NetworkInterfaces> networkInterfaces;
};
PlatformServices makeSystemPlatformServices();

// Everything the windows and the engine's threads share. The program creates one at start, before
// the first window; a test creates its own, with its own program folder and fakes. Members that
// other threads touch are locked or atomic objects of their own; the context adds no lock.
class EngineContext {
 public:
  EngineContext(std::filesystem::path folder, PlatformServices services, UserInterface& ui,
                EventLog& eventLog = noEventLog());
  EngineContext(const EngineContext&) = delete;
  EngineContext& operator=(const EngineContext&) = delete;

  const std::filesystem::path programDir;
  PlatformServices platform;
  // How engine threads reach the user-interface thread (modal messages, posted actions).
  UserInterface& userInterface;
  // Where every part notes what happened; outlives the context.
  EventLog& log;

  LiveValueStore store;
  Language language;
  JobControls jobControls;
  AccidentSignals accidentSignals;
  // Made from the job kind of the job file as it is at start (0 without a valid one).
  BreakState breakState;
  // The journal of the running job; the program starts its thread (startRecorder). Every part
  // that sees an event of the drive hands it over here.
  TourRecorder tourRecorder;
  TourFinish tourFinish;
  // The firewall rules the info bar registers at each showing (none on Wine).
  FirewallRegistration firewallRegistration;
  // Whether the overlay can be seen over the simulator, and keeping it on top while it can.
  OverlayScreen overlayScreen;
  // The ports the servers listen on; tests choose free ones.
  ServerPorts serverPorts;
  // The browser cockpit's port (0 in tests) and who may use it.
  std::uint16_t cockpitPort = kCockpitPort;
  // The ports that could not be opened at start, the cockpit's among them; noted by whoever
  // brings up the servers, on the user-interface thread.
  std::vector<UnservedPort> unservedPorts;
  PairingBook cockpitPairing;
  // The address the cockpit announces, as the driver chose it (kept in "kandrel-settings.json").
  CockpitAddresses cockpitAddresses;
  // What waits for the driver's Allow or Refuse, and which remote devices are served (kept in
  // "kandrel-settings.json").
  ApprovalBook approvals;
  RemoteDeviceGate remoteDevices;
  // The overlay's look and place ("kdlsettings.cfg"): the settings panel edits it, the other
  // windows follow it.
  OverlaySettings overlaySettings;

  // Tells the driver once, in the job's language as it is when the message opens, that Kandrel
  // cannot write in its program folder, with the folder and what to do; else does nothing. Run
  // at start, before anything writes there: otherwise the first file to fail would be the
  // driver's first hint.
  void checkProgramFolder();

  // Creates and starts the reader with the speed cameras the info bar loaded. Called once, at the
  // end of the info bar's set-up; the reader runs until stopReader() or the end.
  void startReader(std::vector<SpeedCamera> cameras);
  void stopReader();
  void startRecorder() { tourRecorder.start(); }
  // Ends the journal's thread, which closes the journal and writes its report; waits at most
  // `patience` for that (false: still writing). The journal goes on at the next start.
  bool stopRecorder(std::chrono::milliseconds patience) { return tourRecorder.stop(patience); }
  // The reader's values; valid once startReader() ran.
  SimulatorReader& reader() { return *reader_; }
  bool readerStarted() const { return reader_ != nullptr; }

 private:
  // Last, so that it stops before the values it uses are destroyed.
  std::unique_ptr<SimulatorReader> reader_;
};

}  // namespace kandrel
