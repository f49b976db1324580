/*
 * Pairs a browser by the driver's decision instead of a typed code. A POST opens a request in
 * BrowserAsks and puts it before the driver through the approval book; the page then polls with
 * GET until the request is decided. The decision comes back through the callback from
 * onDriverDecision, which has the pairing book admit the address and stores the token in the
 * request, where the next poll picks it up. The request must be opened before the driver is asked,
 * because the callback needs its id.
 */
#include "cockpit/browser_ask_route.h"

#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

#include "cockpit/browser_asks.h"
#include "cockpit/request_checks.h"

namespace kandrel {
namespace {

// Runs on the thread the driver decides on. Holds the asks book itself: the approval book may
// outlive the cockpit's server.
ApprovalBook::OnDecision onDriverDecision(std::shared_ptr<BrowserAsks> asks, std::string id,
                                          std::string address, const CockpitContext& context) {
  // The id and address are owned strings because the driver decides long after the HTTP request
  // and its views are gone. The pairing book and the log are held by reference only, so both must
  // outlive every decision still pending.
  return [asks = std::move(asks), id = std::move(id), address = std::move(address),
          &pairing = context.pairing, &log = context.log](Decision decision) {
    const std::string browser = "cockpit: the driver ";
    if (decision == Decision::refuse) {
      asks->decide(id, Decision::refuse);
      return log.note(browser + "refused to pair the browser at " + address);
    }
    asks->decide(id, Decision::allow, pairing.admit(address));
    log.note(browser + "allowed the browser at " + address + " to pair");
  };
}

// Puts the browser's request before the driver, or keeps it there while its page polls (a request
// whose page stopped polling has left the list and is listed anew). The refusal when the driver
// cannot be asked.
std::optional<CockpitResponse> askTheDriver(const CockpitRequest& request, std::string_view address,
                                            const std::string& id, CockpitShared& shared) {
  CockpitContext& context = shared.context;
  const ApprovalBook::Asked asked = context.approvals.ask(
      RequestKind::cockpitBrowser, address, std::chrono::steady_clock::now(),
      onDriverDecision(shared.browserAsks, id, std::string(address), context));
  switch (asked) {
    case ApprovalBook::Asked::listed:
      shared.pairingNotes.noteFor(address, "cockpit: the browser at " + std::string(address) +
                                               " asks the driver to pair it");
      return std::nullopt;
    case ApprovalBook::Asked::alreadyWaiting:
      return std::nullopt;
    // The request was opened before the approval book was asked, so it is taken back here. This
    // holds for a poll as well: its id is gone afterwards, and a further poll with it hears "no
    // such request".
    case ApprovalBook::Asked::listFull:
      shared.browserAsks->drop(id);
      return errorResponse(request, http::status::service_unavailable, "too many requests");
    case ApprovalBook::Asked::notAsking:
      shared.browserAsks->drop(id);
      return errorResponse(request, http::status::forbidden, "refused");
  }
  return std::nullopt;
}

CockpitResponse ask(const CockpitRequest& request, std::string_view address,
                    CockpitShared& shared) {
  if (!comesFromThePage(request)) {
    return errorResponse(request, http::status::forbidden, "only the cockpit page may ask");
  }
  CockpitContext& context = shared.context;
  // Only the POST depends on the pause. A request opened during it can still be polled and fetched
  // after pairing by code has resumed.
  if (!context.pairing.paused()) {
    return errorResponse(request, http::status::conflict, "pairing is open: type the code");
  }
  // Checked before open(), so an address the driver has refused leaves no new request behind.
  if (shared.browserAsks->refused(address)) {
    return errorResponse(request, http::status::forbidden, "refused");
  }
  const std::string id = shared.browserAsks->open(address);
  if (std::optional<CockpitResponse> refusal = askTheDriver(request, address, id, shared)) {
    return std::move(*refusal);
  }
  return jsonResponse(request, http::status::accepted, {{"ask", id}});
}

CockpitResponse answer(const CockpitRequest& request, std::string_view address,
                       CockpitShared& shared) {
  // For "/ask?id=abc" the search finds position 4, and skipping the four characters of "?id="
  // leaves "abc".
  const std::string_view target(request.target().data(), request.target().size());
  const std::size_t query = target.find("?id=");
  const std::string_view id =
      query == std::string_view::npos ? std::string_view() : target.substr(query + 4);
  // take() removes a decided request, so the answer it returns must go out with this response; it
  // cannot be fetched again.
  const auto answer = shared.browserAsks->take(id, address);
  if (!answer) return errorResponse(request, http::status::not_found, "no such request");
  switch (answer->state) {
    case BrowserAsks::State::waiting:
      // Each poll repeats the ask under the same id, so a decision on a request listed anew still
      // reaches the entry this page is polling.
      if (std::optional<CockpitResponse> refusal =
              askTheDriver(request, address, std::string(id), shared)) {
        return std::move(*refusal);
      }
      return jsonResponse(request, http::status::accepted, {{"ask", "waiting"}});
    case BrowserAsks::State::refused:
      return errorResponse(request, http::status::forbidden, "refused");
    case BrowserAsks::State::allowed:
      break;
  }
  return pairedResponse(request, answer->token);
}

}  // namespace

CockpitResponse answerBrowserAsk(const CockpitRequest& request, std::string_view peerAddress,
                                 CockpitShared& shared) {
  if (request.method() == http::verb::post) return ask(request, peerAddress, shared);
  if (request.method() == http::verb::get) return answer(request, peerAddress, shared);
  return errorResponse(request, http::status::method_not_allowed, "GET, POST");
}

}  // namespace kandrel
