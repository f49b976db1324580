/*
 * Answers the cockpit's HTTP requests and decides who may open a live socket. answerRequest first
 * checks the host the request names, then serves what an unpaired browser needs (page files,
 * pairing, asking the driver) and the tour pages, which carry a ticket of their own; what follows
 * takes a session token that the pairing book knows. Live sockets are admitted separately by
 * liveAccessOf, so an upgrade reaching answerRequest's live paths is answered with a refusal. The
 * answers are built by a few shared helpers, and addSecurityHeaders completes a finished response,
 * keeping a content policy that is already set.
 */
#include "cockpit/cockpit_routes.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include <nlohmann/json.hpp>

#include <boost/beast/websocket/rfc6455.hpp>

#include "cockpit/browser_ask_route.h"
#include "cockpit/request_checks.h"
#include "cockpit/stream_overlay_page.h"
#include "cockpit/web_files.h"
#include "ibis/hof_codes.h"
#include "store/command_table.h"

namespace kandrel {
namespace {

using nlohmann::json;

// Writes compact text (-1 means no indentation) and leaves non-ASCII characters as UTF-8 instead
// of escaping them.
std::string jsonText(const json& value) {
  // Hof names are UTF-8 already; a stray byte must not turn an answer into an exception.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

CockpitResponse fileResponse(const CockpitRequest& request, const EmbeddedFile& file) {
  CockpitResponse response{http::status::ok, request.version()};
  response.set(http::field::content_type, std::string(contentTypeOf(file.path)));
  // With "no-cache" a browser may store the file but must ask again before using it, so a page
  // from an earlier run is not silently reused.
  response.set(http::field::cache_control, "no-cache");
  response.keep_alive(request.keep_alive());
  if (request.method() != http::verb::head) response.body() = std::string(file.body);
  response.prepare_payload();
  // A HEAD answer has no body, so prepare_payload() has just set the length to 0. It is replaced
  // by the length a GET would report, and must therefore be set after that call.
  if (request.method() == http::verb::head) response.content_length(file.body.size());
  return response;
}

// Notes what became of a pairing in the log, never with the code or a token.
// Pairings and wrong codes are bounded like refusals (a device may pair a hundred times a second).
void notePairing(const PairingBook::Pairing& attempt, std::string_view address,
                 CockpitShared& shared) {
  EventLog& log = shared.context.log;
  const std::string device = "cockpit: device at " + std::string(address);
  switch (attempt.outcome) {
    case PairingBook::Outcome::paired:
      return shared.pairingNotes.noteFor(std::string(address) + " paired", device + " paired");
    case PairingBook::Outcome::wrongCode:
      shared.pairingNotes.noteFor(std::string(address) + " wrong",
                                  device + " typed a wrong pairing code");
      // This check and the next are independent: a single wrong code can both lock out the device
      // and pause pairing, and then both are noted.
      if (attempt.lockedOut) {
        log.note(device + " may not pair for a minute after " +
                 std::to_string(PairingBook::kWrongCodesPerMinute) + " wrong codes");
      }
      if (attempt.pausedNow) {
        log.note("cockpit: pairing paused after " +
                 std::to_string(PairingBook::kWrongCodesPerCode) +
                 " wrong codes; a new code resumes it");
      }
      return;
    case PairingBook::Outcome::tooManyTries:
    case PairingBook::Outcome::paused:
      return;  // noted when the limit was reached
  }
}

CockpitResponse pair(const CockpitRequest& request, std::string_view peerAddress,
                     CockpitShared& shared) {
  const CockpitContext& context = shared.context;
  // Another site's page can post to this address too; only the page itself says it sends JSON.
  if (!comesFromThePage(request)) {
    return errorResponse(request, http::status::forbidden, "only the cockpit page may pair");
  }
  if (!declaresJson(request)) {
    return errorResponse(request, http::status::unsupported_media_type, "application/json");
  }
  // With the last argument false, bad JSON gives a discarded value instead of an exception, and
  // is_object() is false for it. The order of the tests matters: body is const, and reading a
  // missing key from a const object is undefined behaviour, so contains() must come before the
  // lookup.
  const json body = json::parse(request.body(), nullptr, false);
  if (!body.is_object() || !body.contains("code") || !body["code"].is_string()) {
    return errorResponse(request, http::status::bad_request, "a pairing code is expected");
  }
  const PairingBook::Pairing attempt =
      context.pairing.pair(peerAddress, body["code"].get<std::string>(),
                           std::chrono::steady_clock::now(), sessionTokenOf(request));
  // Noted before the switch, because the refusals below return early and would otherwise leave no
  // trace in the log.
  notePairing(attempt, peerAddress, shared);
  switch (attempt.outcome) {
    case PairingBook::Outcome::paused:
      return errorResponse(request, http::status::service_unavailable, "pairing paused");
    case PairingBook::Outcome::tooManyTries:
      return errorResponse(request, http::status::too_many_requests, "too many wrong codes");
    case PairingBook::Outcome::wrongCode:
      return errorResponse(request, http::status::forbidden, "wrong code");
    case PairingBook::Outcome::paired:
      break;
  }
  return pairedResponse(request, attempt.token);
}

json hofCodes(const std::filesystem::path& programDir) {
  std::vector<DestinationCodeRow> destinations;
  std::vector<TripRow> trips;
  readHofCodes(programDir, destinations, trips);
  // Both arrays exist from the start, so a program folder without any codes gives two empty lists
  // rather than missing keys. The codes are read again at each call; nothing is cached here.
  json result{{"destinations", json::array()}, {"trips", json::array()}};
  for (const DestinationCodeRow& row : destinations) {
    result["destinations"].push_back({{"code", row.code}, {"name", row.name}});
  }
  for (const TripRow& row : trips) {
    result["trips"].push_back({{"line", row.line},
                               {"route", row.route},
                               {"start", row.start},
                               {"destination", row.destination},
                               {"destinationCode", row.destinationCode}});
  }
  return result;
}

// The commands the pads send, as a script the page loads like its own files: the pads' keys come
// from the one command table, so the page and the devices' protocol cannot drift apart.
std::string commandsScript() {
  json keys = json::array();
  for (const CommandFlag& command : commandFlags()) {
    keys.push_back({{"command", command.name},
                    {"pad", command.pad},
                    {"label", command.caption},
                    {"span", command.span},
                    {"argument", command.argument}});
  }
  // JSON text is also a valid JavaScript expression, so the list can be pasted in as the
  // constant's value without further quoting.
  return "'use strict';\nconst commandKeys = " + jsonText(keys) + ";\n";
}

bool isRead(const CockpitRequest& request) {
  return request.method() == http::verb::get || request.method() == http::verb::head;
}

// The last tour report as the page it is: styles inline, nothing else loaded, no script run.
CockpitResponse reportResponse(const CockpitRequest& request, std::string page) {
  if (page.empty()) return errorResponse(request, http::status::not_found, "no report yet");
  CockpitResponse response{http::status::ok, request.version()};
  response.set(http::field::content_type, "text/html; charset=utf-8");
  response.set(http::field::cache_control, "no-store");
  // The report needs its own policy because the general one allows styles only from the page's
  // host, which would block the inline styles. It has to be set before addSecurityHeaders sees the
  // response.
  response.set("Content-Security-Policy",
               "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; "
               "form-action 'none'; frame-ancestors 'none'");
  response.keep_alive(request.keep_alive());
  response.body() = std::move(page);
  response.prepare_payload();
  return response;
}

// Calls `use` with each protocol a WebSocket upgrade offers ("a, b" in one or more headers).
template <typename Use>
void forEachOfferedProtocol(const CockpitRequest& request, Use use) {
  // The header may be repeated, so all fields of that name are walked. The pieces handed to the
  // callback are views into the request and must be copied if they are to outlive it.
  const auto [first, last] = request.equal_range(http::field::sec_websocket_protocol);
  for (auto header = first; header != last; ++header) {
    std::string_view rest(header->value().data(), header->value().size());
    while (!rest.empty()) {
      // For "a, b" the first round ends at 1, yields "a" and leaves " b". The second finds no
      // comma, so the end becomes the size 2, the trimmed piece is "b", and the clamp below
      // removes just the 2 characters left. Each round with text left removes at least one
      // character, so the loop ends.
      const std::size_t end = std::min(rest.find(','), rest.size());
      std::string_view protocol = rest.substr(0, end);
      rest.remove_prefix(std::min(end + 1, rest.size()));
      while (protocol.starts_with(' ')) protocol.remove_prefix(1);
      while (protocol.ends_with(' ')) protocol.remove_suffix(1);
      use(protocol);
    }
  }
}

// "<ticket>/report" or "<ticket>/<name>.html": a tour page a paired browser follows a link to.
CockpitResponse ticketedTourPage(const CockpitRequest& request, std::string_view rest,
                                 const RequestPeer& peer, CockpitShared& shared) {
  // For "abc/report" the slash is at 3, the ticket is "abc" and the name starts at 4. Without a
  // slash both positions are clamped to the size, which gives an empty name; substr() would throw
  // for a start beyond the end.
  const std::size_t slash = std::min(rest.find('/'), rest.size());
  const auto token = shared.tourTickets.tokenOf(rest.substr(0, slash), peer.address,
                                                std::chrono::steady_clock::now());
  // A ticket alone is not enough: the token behind it must still belong to a pairing, so links
  // stop working once that pairing is gone.
  if (!token || !shared.context.pairing.knows(*token)) {
    return errorResponse(request, http::status::unauthorized,
                         "this link has expired: open it again from the cockpit's Tour tab");
  }
  if (!isRead(request)) return errorResponse(request, http::status::method_not_allowed, "GET");
  const std::string_view name = rest.substr(std::min(slash + 1, rest.size()));
  // "report" is taken by the last tour's report, so a tour page of exactly that name could not be
  // reached here.
  if (name == "report") return reportResponse(request, shared.context.lastTourReport());
  return reportResponse(request, shared.context.tourPage(name));
}

// The Tour tab's data, with the address its links lead under.
CockpitResponse tourStatus(const CockpitRequest& request, const RequestPeer& peer,
                           CockpitShared& shared) {
  // The text must be a JSON object: this parse throws on malformed input, and the "pages" key is
  // added to the result.
  json status = json::parse(shared.context.tourStatus());
  // A browser that follows a link sends no Authorization header, so the links carry a ticket that
  // stands for the token. The token itself stays out of the address.
  const std::string ticket = shared.tourTickets.ticketFor(sessionTokenOf(request), peer.address,
                                                          std::chrono::steady_clock::now());
  status["pages"] = std::string(kTourPagesPrefix) + ticket + "/";
  return jsonResponse(request, http::status::ok, status);
}

// A live socket refused to a browser that may have one: another site's page, or no place left.
CockpitResponse liveRefusal(const CockpitRequest& request) {
  // Only the origin is tested again. When the request does come from the page, the lack of a free
  // place is given as the reason.
  const bool fromThePage = comesFromThePage(request);
  return errorResponse(request,
                       fromThePage ? http::status::service_unavailable : http::status::forbidden,
                       fromThePage ? "too many live pages" : "only the cockpit page may connect");
}

}  // namespace

CockpitResponse jsonResponse(const CockpitRequest& request, http::status status,
                             const nlohmann::json& body) {
  CockpitResponse response{status, request.version()};
  response.set(http::field::content_type, "application/json");
  // Some of these answers carry a pairing token, so no cache may keep them.
  response.set(http::field::cache_control, "no-store");
  response.keep_alive(request.keep_alive());
  response.body() = jsonText(body);
  response.prepare_payload();
  return response;
}

CockpitResponse pairedResponse(const CockpitRequest& request, std::string_view token) {
  return jsonResponse(request, http::status::ok, {{"paired", true}, {"token", token}});
}

// Returns an empty string when the request carries no token; whether a token is valid is for the
// caller to ask the pairing book.
std::string sessionTokenOf(const CockpitRequest& request) {
  constexpr std::string_view bearer = "Bearer ";
  const auto authorization = request.find(http::field::authorization);
  if (authorization != request.end()) {
    const std::string_view value(authorization->value().data(), authorization->value().size());
    // An Authorization header settles the matter: if it is not of the Bearer kind the result is
    // empty, and the WebSocket protocols are not consulted.
    return value.starts_with(bearer) ? std::string(value.substr(bearer.size())) : std::string();
  }
  std::string token;
  // A page's script cannot set headers on a WebSocket, so the token comes as one of the offered
  // protocols, behind a prefix. If several carry the prefix, the last one counts.
  forEachOfferedProtocol(request, [&token](std::string_view protocol) {
    if (protocol.starts_with(kTokenProtocolPrefix)) {
      token = protocol.substr(kTokenProtocolPrefix.size());
    }
  });
  return token;
}

bool offersLiveProtocol(const CockpitRequest& request) {
  bool offered = false;
  // The token may be offered as an entry of the same list, so the live protocol can stand at any
  // position.
  forEachOfferedProtocol(request, [&offered](std::string_view protocol) {
    offered = offered || protocol == kLiveProtocol;
  });
  return offered;
}

CockpitResponse errorResponse(const CockpitRequest& request, http::status status,
                              std::string_view message) {
  return jsonResponse(request, status, {{"error", message}});
}

// Gives access only if the path, the upgrade, the host, the origin, the pairing and the number of
// open sockets all allow it. The result does not say which of them failed.
std::optional<LiveAccess> liveAccessOf(const CockpitRequest& request, const RequestPeer& peer,
                                       const CockpitShared& shared) {
  const std::string_view target(request.target().data(), request.target().size());
  // The whole target is compared, so a live path with a query after it does not match, whereas
  // answerRequest cuts the query off before comparing.
  const bool overlay = target == kStreamOverlayLivePath;
  if (!boost::beast::websocket::is_upgrade(request) || !(overlay || target == kLivePath) ||
      !namesThisComputer(request, peer) || !comesFromThePage(request)) {
    return std::nullopt;
  }
  // The broadcasting software on the driver's PC shows the overlay without a pairing; the
  // overlays of this computer count as one pairing.
  LiveAccess access{{}, false, peer.address};
  // The overlay on this computer keeps the empty token and skips the pairing check. An overlay
  // elsewhere needs a known token, and so does the live page, which alone gets true in the second
  // field.
  if (!overlay || !peer.fromThisComputer) {
    access = {sessionTokenOf(request), !overlay, peer.address};
    if (!shared.context.pairing.knows(access.token)) return std::nullopt;
  }
  if (!shared.mayOpenLiveSocket(access.token, peer.address)) return std::nullopt;
  return access;
}

void addSecurityHeaders(CockpitResponse& response, std::string_view host) {
  response.set(http::field::x_frame_options, "DENY");
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
  // An answer with a policy of its own (the tour report, styled inline) keeps it.
  if (response.find("Content-Security-Policy") != response.end()) return;
  std::string policy =
      "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
      "connect-src 'self'";
  // Older browsers do not count ws: to the page's own host as 'self'.
  if (!host.empty()) policy += " ws://" + std::string(host);
  policy += "; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";
  response.set("Content-Security-Policy", policy);
}

CockpitResponse answerRequest(const CockpitRequest& request, const RequestPeer& peer,
                              CockpitShared& shared) {
  // Comes before any path is looked at, so a request under a foreign host name does not even get
  // the page files.
  if (!namesThisComputer(request, peer)) {
    return errorResponse(request, http::status::misdirected_request, "not this computer's address");
  }
  const std::string_view target(request.target().data(), request.target().size());
  const std::string_view path = target.substr(0, target.find('?'));
  if (path == kStreamOverlayPath) {
    if (!isRead(request)) return errorResponse(request, http::status::method_not_allowed, "GET");
    // For a path of 8 characters the query starts at 9, after the question mark. Without a query
    // that would lie beyond the end, so it is clamped to the size and the query is empty.
    const std::string page =
        streamOverlayPage(target.substr(std::min(path.size() + 1, target.size())));
    return fileResponse(request, {"/stream_overlay.html", page});
  }
  if (path == kCommandsScriptPath) {
    if (!isRead(request)) return errorResponse(request, http::status::method_not_allowed, "GET");
    // Built on the first request and kept for the rest of the run; later changes to the command
    // table would not show.
    static const std::string script = commandsScript();
    return fileResponse(request, {kCommandsScriptPath, script});
  }
  // The page files come before the pairing check, since a browser must load the page before it can
  // pair.
  if (const EmbeddedFile* file = findWebFile(path)) {
    if (!isRead(request)) return errorResponse(request, http::status::method_not_allowed, "GET");
    return fileResponse(request, *file);
  }
  if (path == "/pair") {
    if (request.method() != http::verb::post) {
      return errorResponse(request, http::status::method_not_allowed, "POST");
    }
    return pair(request, peer.address, shared);
  }
  // Pairing, asking and the tour pages also stand before the session check: the first two serve
  // browsers without a token, the third checks a ticket instead.
  if (path == kAskPath) return answerBrowserAsk(request, peer.address, shared);
  if (path.starts_with(kTourPagesPrefix)) {
    return ticketedTourPage(request, path.substr(kTourPagesPrefix.size()), peer, shared);
  }
  // A path that needs a pairing must be listed here and also handled below. Listed only here, it
  // would end in the "WebSocket only" answer; handled only below, it would be reported as unknown.
  const bool known = path == "/session" || path == "/codes" || path == kTourPath ||
                     path == kLivePath || path == kStreamOverlayLivePath;
  if (!known) return errorResponse(request, http::status::not_found, "no such page");
  const bool upgrade = boost::beast::websocket::is_upgrade(request);
  // The overlay on this computer needs no pairing: its refusal has another reason.
  if (upgrade && path == kStreamOverlayLivePath && peer.fromThisComputer)
    return liveRefusal(request);
  if (!shared.context.pairing.knows(sessionTokenOf(request))) {
    return jsonResponse(request, http::status::unauthorized,
                        {{"error", "not paired"}, {"run", shared.run}});
  }
  if (!isRead(request)) return errorResponse(request, http::status::method_not_allowed, "GET");
  // A paired browser whose upgrade arrives here gets the reason for the refusal instead of being
  // told to use a WebSocket.
  if (upgrade && (path == kLivePath || path == kStreamOverlayLivePath)) return liveRefusal(request);
  if (path == "/session") {
    return jsonResponse(request, http::status::ok,
                        {{"language", shared.context.languageCode()}, {"run", shared.run}});
  }
  if (path == "/codes") {
    return jsonResponse(request, http::status::ok, hofCodes(shared.context.programDir));
  }
  if (path == kTourPath) return tourStatus(request, peer, shared);
  // Only the two live paths are left at this point, requested without an upgrade.
  return errorResponse(request, http::status::upgrade_required, "WebSocket only");
}

}  // namespace kandrel
