/*
 * Answers one command line from a remote device with at most one line of text. A command is tried
 * in turn as the main display summary, the IBIS code action, a command flag to raise and a single
 * value to read; the first match decides. Raised flags wait in the store, where the plugin's next
 * reply takes them. Values are read from the store at the moment of the question, so nothing is
 * cached between commands.
 */
#include "server/remote_display.h"

#include <array>
#include <exception>

#include "common/number_text.h"
#include "server/status_flags.h"
#include "store/command_table.h"

namespace kandrel {
namespace {

constexpr std::string_view kTriggered = "trigger erfolgreich";
// Split in two because a hex escape takes in as many hex digits as follow: joined, the C would
// become part of the second escape.
constexpr std::string_view kDegreesCelsius =
    "\xC2\xB0"
    "C";  // UTF-8, whatever the code page

// An empty temperature still yields the bare unit.
std::string celsius(std::string temperature) { return temperature.append(kDegreesCelsius); }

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
               [](const LiveValueStore& s) { return celsius(s.get(slot::temperatureInside)); }},
    ValueQuery{"TemperaturAussen",
               [](const LiveValueStore& s) { return celsius(s.get(slot::temperatureOutside)); }},
    ValueQuery{"NaechsteHaltestelle",
               [](const LiveValueStore& s) { return s.get(slot::nextStop); }},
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
    // Posted, not called, because the action belongs on the user-interface thread; the device gets
    // no reply either way.
    if (ibisCodesAction_) userInterface_.post(ibisCodesAction_);
    return std::nullopt;
  }
  // Raising a flag that is still raised changes nothing, yet the device gets the same reply.
  if (const std::optional<FlagId> flag = commandFlagOf(command)) {
    store_.set(*flag, true);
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
  // Checked before any text is built: a stop request that is no whole number means no reply at
  // all, not one with a gap.
  const std::optional<std::int32_t> stopRequest = parseWholeNumber(store_.get(slot::stopRequest));
  if (!stopRequest) return std::nullopt;

  std::string summary;
  const auto add = [&summary](std::string_view value, std::string_view followedBy) {
    summary.append(value);
    summary.append(followedBy);
  };
  // Fourteen values with 13 '#' between them; an empty value keeps its '#', so the later ones keep
  // their positions.
  add(store_.get(slot::speed), "#");
  add(store_.get(slot::clockText), "#");
  add(store_.get(slot::delay), "#");
  add(store_.get(slot::passengers), "#");
  add(celsius(store_.get(slot::temperatureInside)), "#");
  add(celsius(store_.get(slot::temperatureOutside)), "#");
  add(store_.get(slot::nextStop), "#");
  add(store_.get(slot::terminus), "#");
  add(trueOrFalse(anyStatus), "#");
  // Exactly 1 counts as true; 0 and 2 both read false.
  add(trueOrFalse(*stopRequest == 1), "#");
  add(trueOrFalse(store_.get(slot::reservedFlag1)), "#");
  add(trueOrFalse(store_.get(slot::reservedFlag2)), "#");
  add(trueOrFalse(store_.get(slot::reservedFlag3)), "#");
  add(trueOrFalse(store_.get(slot::reservedFlag4)), "");
  return summary;
}

}  // namespace kandrel
