#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "approval/approval_book.h"
#include "cockpit/pairing_book.h"
#include "common/log/event_log.h"
#include "common/service_ports.h"
#include "store/live_value_store.h"

namespace kandrel {

// The running job as the overlay names it; both empty while no job runs.
struct RunningJobNames {
  std::string line;
  std::string tour;
};

// What the cockpit reads and writes; every object must outlive the server. The log has no
// default: a cockpit started without one would keep pairings and lock-outs from the driver.
struct CockpitContext {
  LiveValueStore& store;
  PairingBook& pairing;
  std::function<std::string()> languageCode;  // the job's language; called on the network thread
  std::filesystem::path programDir;           // where the job file names the Hof file
  EventLog& log;                              // pairings, refused codes, lock-outs
  // While pairing is paused, a browser asks the driver here instead.
  ApprovalBook& approvals;
  // The Tour tab: the running job's stops with their delays (a JSON text) and the last tour
  // report (an HTML page, empty while there is none). Called on the network thread.
  std::function<std::string()> tourStatus = [] { return std::string("{}"); };
  std::function<std::string()> lastTourReport = [] { return std::string(); };
  // A page of the reports folder by its file name (the logbook "index.html" or a report), as the
  // logbook's and the reports' links name them; empty when there is no such page.
  std::function<std::string(std::string_view)> tourPage = [](std::string_view) {
    return std::string();
  };
  // Pushed with the live values as "line" and "tour". Called on the network thread.
  std::function<RunningJobNames()> runningJob = [] { return RunningJobNames{}; };
  // Pushed as "overlayHidden" ("true" while a program holds the screen in exclusive full screen,
  // where the overlay cannot be seen). Called on the network thread.
  std::function<bool()> overlayHidden = [] { return false; };
};

// What a browser may send and hold. Production uses these values; tests shorten the times.
struct CockpitLimits {
  std::size_t requestHeaderBytes = 8 * 1024;
  std::size_t requestBodyBytes = 4 * 1024;
  std::size_t messageBytes = 4 * 1024;
  // HTTP connections, all addresses together and from one address (a browser opens up to six).
  std::size_t connections = 16;
  std::size_t connectionsPerAddress = 6;
  // A connection this young (since it opened or got its last answer) is not cut to make room, so
  // a phone whose request comes a moment after its connection is served.
  std::chrono::milliseconds connectionGrace{2'000};
  // Live sockets, which only paired pages open: HTTP connections cannot take their room. A
  // pairing that opens more than its share, or finds every place taken, closes its own oldest, so
  // one device cannot keep another out.
  std::size_t liveSockets = 16;
  std::size_t liveSocketsPerPairing = 4;
  // One address (one device, or this computer's overlays) holds at most this many, so that the
  // next address always finds a place.
  std::size_t liveSocketsPerAddress = 6;
  // A request, header and body, must arrive within this from the connection's start or the last
  // answer; an idle connection ends after it, too.
  std::chrono::milliseconds requestTime{5'000};
  std::chrono::milliseconds pushInterval{100};
  // A live socket silent this long is pinged half-way, and ended when even the ping stays
  // unanswered: a phone that vanished without closing gives its place up.
  std::chrono::milliseconds liveIdleTime{20'000};
};

// The browser cockpit: serves the page and, to paired browsers, the Hof codes and a WebSocket
// that pushes the live values that changed and takes commands. HTTP and WebSocket share one port
// on every IPv4 interface, served on a network thread of its own.
class CockpitServer {
 public:
  // Listening when it returns. Throws a system error (a std::runtime_error) when the port cannot be
  // bound.
  explicit CockpitServer(CockpitContext context, std::uint16_t port = kCockpitPort,
                         CockpitLimits limits = {});
  ~CockpitServer();
  CockpitServer(const CockpitServer&) = delete;
  CockpitServer& operator=(const CockpitServer&) = delete;

  std::uint16_t port() const;
  // Ends every connection and joins the network thread. Safe to call more than once.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kandrel
