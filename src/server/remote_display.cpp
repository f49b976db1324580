#include "server/remote_display.h"

#include <array>
#include <exception>

#include "common/number_text.h"
#include "server/status_flags.h"

namespace kandrel {
namespace {

constexpr std::string_view kTriggered = "trigger erfolgreich";
constexpr std::string_view kDegreesCelsius = "\xC2\xB0" "C";  // UTF-8, whatever the code page

std::string celsius(std::string temperature) { return temperature.append(kDegreesCelsius); }

struct TriggerCommand {
  std::string_view name;
  FlagId flag;
};

constexpr std::array kTriggerCommands{
    TriggerCommand{"geldNehmen", slot::cmdTakeMoney},
    TriggerCommand{"0.05", slot::cmdCash005},
    TriggerCommand{"0.10", slot::cmdCash010},
    TriggerCommand{"0.15", slot::cmdCash015},
    TriggerCommand{"0.30", slot::cmdCash030},
    TriggerCommand{"0.50", slot::cmdCash050},
    TriggerCommand{"1.00", slot::cmdCash100},
    TriggerCommand{"1.50", slot::cmdCash150},
    TriggerCommand{"2.00", slot::cmdCash200},
    TriggerCommand{"4.00", slot::cmdCash400},
    TriggerCommand{"5.00", slot::cmdCash500},
    TriggerCommand{"8.00", slot::cmdCash800},
    TriggerCommand{"15.00", slot::cmdCash1500},
    TriggerCommand{"ticket1", slot::cmdTicket1},
    TriggerCommand{"ticket2", slot::cmdTicket2},
    TriggerCommand{"ticket3", slot::cmdTicket3},
    TriggerCommand{"kurzStreckeKind", slot::cmdChildShort},
    TriggerCommand{"normaleFahrtKind", slot::cmdChildNormal},
    TriggerCommand{"ticketEnter", slot::cmdTicketEnter},
    TriggerCommand{"ticketCancel", slot::cmdTicketCancel},
    TriggerCommand{"ticketGive", slot::cmdTicketGive},
    TriggerCommand{"changeGive", slot::cmdChangeGive},
    TriggerCommand{"1", slot::cmdIbisKey1},
    TriggerCommand{"2", slot::cmdIbisKey2},
    TriggerCommand{"3", slot::cmdIbisKey3},
    TriggerCommand{"4", slot::cmdIbisKey4},
    TriggerCommand{"5", slot::cmdIbisKey5},
    TriggerCommand{"6", slot::cmdIbisKey6},
    TriggerCommand{"7", slot::cmdIbisKey7},
    TriggerCommand{"8", slot::cmdIbisKey8},
    TriggerCommand{"9", slot::cmdIbisKey9},
    TriggerCommand{"0", slot::cmdIbisKey0},
    TriggerCommand{"loeschen", slot::cmdIbisClear},
    TriggerCommand{"eingabe", slot::cmdIbisEnter},
    TriggerCommand{"linie", slot::cmdIbisLine},
    TriggerCommand{"ziel", slot::cmdIbisDestination},
    TriggerCommand{"route", slot::cmdIbisRoute},
    TriggerCommand{"vor", slot::cmdIbisForward},
    TriggerCommand{"rueck", slot::cmdIbisBack},
    TriggerCommand{"fortschaltung", slot::cmdIbisAdvance},
    TriggerCommand{"openTuer0", slot::cmdOpenDoor0},
    TriggerCommand{"openTuer1", slot::cmdOpenDoor1},
    TriggerCommand{"openTuer2", slot::cmdOpenDoor2},
    TriggerCommand{"openTuer3", slot::cmdOpenDoor3},
};

struct ValueQuery {
  std::string_view name;
  std::string (*read)(const LiveValueStore&);
};

const std::array kValueQueries{
    ValueQuery{"Geschwindigkeit", [](const LiveValueStore& s) { return s.get(slot::speed); }},
    ValueQuery{"Uhrzeit", [](const LiveValueStore& s) { return s.get(slot::clockText); }},
    ValueQuery{"Verspaetung", [](const LiveValueStore& s) { return s.get(slot::delay); }},
    ValueQuery{"Passagiere", [](const LiveValueStore& s) { return s.get(slot::passengers); }},
    ValueQuery{"TemperaturInnen",
               [](const LiveValueStore& s) {
                 return celsius(s.get(slot::temperatureInside));
               }},
    ValueQuery{"TemperaturAussen",
               [](const LiveValueStore& s) {
                 return celsius(s.get(slot::temperatureOutside));
               }},
    ValueQuery{"NaechsteHaltestelle", [](const LiveValueStore& s) { return s.get(slot::nextStop); }},
    ValueQuery{"ZielHaltestelle", [](const LiveValueStore& s) { return s.get(slot::terminus); }},
    ValueQuery{"ibis", [](const LiveValueStore& s) { return s.get(slot::ibisDisplay); }},
};


std::string_view trueOrFalse(bool value) { return value ? "true" : "false"; }

}  // namespace

RemoteDisplay::RemoteDisplay(LiveValueStore& store, UserInterface& userInterface,
                             std::function<void()> ibisCodesAction)
    : store_(store), userInterface_(userInterface), ibisCodesAction_(std::move(ibisCodesAction)) {}

std::optional<std::string> RemoteDisplay::answer(std::string_view command) {
  try {
    return answerOrThrow(command);
  } catch (const std::exception&) {
    // No reply; the device's next command is read as usual.
    return std::nullopt;
  }
}

std::optional<std::string> RemoteDisplay::answerOrThrow(std::string_view command) {
  if (command == "infosMainAnzeige") return mainDisplaySummary();
  if (command == "ibisCodes") {
    if (ibisCodesAction_) userInterface_.post(ibisCodesAction_);
    return std::nullopt;
  }
  for (const TriggerCommand& trigger : kTriggerCommands) {
    if (command != trigger.name) continue;
    store_.set(trigger.flag, true);
    return std::string(kTriggered);
  }
  for (const ValueQuery& query : kValueQueries) {
    if (command == query.name) return query.read(store_);
  }
  return std::nullopt;
}

std::optional<std::string> RemoteDisplay::mainDisplaySummary() const {
  bool anyStatus = false;
  for (const FlagId status : kStatusFlags) anyStatus = anyStatus || store_.get(status);
  const std::optional<std::int32_t> stopRequest = parseWholeNumber(store_.get(slot::stopRequest));
  if (!stopRequest) return std::nullopt;

  std::string summary;
  const auto add = [&summary](std::string_view value, std::string_view followedBy) {
    summary.append(value);
    summary.append(followedBy);
  };
  add(store_.get(slot::speed), "#");
  add(store_.get(slot::clockText), "#");
  add(store_.get(slot::delay), "#");
  add(store_.get(slot::passengers), "#");
  add(celsius(store_.get(slot::temperatureInside)), "#");
  add(celsius(store_.get(slot::temperatureOutside)), "#");
  add(store_.get(slot::nextStop), "#");
  add(store_.get(slot::terminus), "#");
  add(trueOrFalse(anyStatus), "#");
  add(trueOrFalse(*stopRequest == 1), "#");
  add(trueOrFalse(store_.get(slot::reservedFlag1)), "#");
  add(trueOrFalse(store_.get(slot::reservedFlag2)), "#");
  add(trueOrFalse(store_.get(slot::reservedFlag3)), "#");
  add(trueOrFalse(store_.get(slot::reservedFlag4)), "");
  return summary;
}

}  // namespace kandrel
