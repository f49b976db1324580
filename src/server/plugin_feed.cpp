/*
 * Turns the plugin's lines into store updates and the store's flags into replies. For each line,
 * PluginExchange first builds a reply of damage and command flags, which clears the commands it
 * takes. Once the reply has gone out, it reports those commands as sold and stores the line's
 * fields; if sending failed, it raises them again instead. Exchanges hold the feed by reference,
 * so connections given the same feed share its collision watch.
 */
#include "server/plugin_feed.h"

#include <array>
#include <chrono>
#include <span>

#include "common/number_text.h"
#include "server/field_list.h"
#include "server/status_flags.h"
#include "store/command_table.h"

namespace kandrel {
namespace {

// 56 flags of one character and 55 separators of five: 56 + 275 = 331.
constexpr std::size_t kReplyLength = 331;

constexpr std::size_t kFirstStatusField = 8;

// The fields of one plugin line, stored one by one; each store fails once the line has run out.
class LineFields {
 public:
  // The fields are views, so the line's buffer must outlive this object.
  LineFields(LiveValueStore& store, std::string_view line)
      : store_(store), fields_(splitFields(line)) {}

  // A field the line lacks leaves its slot with the value it had before.
  template <int Index>
  bool storeText(std::size_t field, TextSlot<Index> target) {
    if (field >= fields_.size()) return false;
    store_.set(target, fields_[field]);
    return true;
  }

  template <int Index>
  bool storeNumber(std::size_t field, RealSlot<Index> target) {
    if (field >= fields_.size()) return false;
    store_.set(target, ParseFloatTolerant(fields_[field]));
    return true;
  }

  // A status flag is set only by exactly "1".
  bool storeStatusFlags() {
    for (std::size_t i = 0; i < kStatusFlags.size(); ++i) {
      const std::size_t field = kFirstStatusField + i;
      if (field >= fields_.size()) return false;
      store_.set(kStatusFlags[i], fields_[field] == "1");
    }
    return true;
  }

 private:
  LiveValueStore& store_;
  std::vector<std::string_view> fields_;
};

void appendFlag(std::string& line, bool raised) {
  if (!line.empty()) line.append(kFieldSeparator);
  line.push_back(raised ? '1' : '0');
}

}  // namespace

PluginFeed::PluginFeed(LiveValueStore& store, AccidentSignals& accident,
                       const JobControls& jobControls, TourEventSink& tourEvents)
    : store_(store), accident_(accident), jobControls_(jobControls), tourEvents_(tourEvents) {}

PluginReply PluginFeed::takeReply() {
  PluginReply reply;
  reply.line.reserve(kReplyLength);
  // Damages are read without clearing, so they repeat in each reply while they last; a command
  // goes out once.
  for (const FlagId damage : kDamageFlags) appendFlag(reply.line, store_.get(damage));
  for (const FlagId command : kCommandFlags) {
    const bool raised = store_.get(command);
    if (raised) {
      store_.set(command, false);
      reply.takenCommands.push_back(command);
    }
    appendFlag(reply.line, raised);
  }
  return reply;
}

// A command raised anew in the meantime simply stays set, so the two requests go out as one.
void PluginFeed::raiseAgain(const PluginReply& reply) {
  for (const FlagId command : reply.takenCommands) store_.set(command, true);
}

void PluginFeed::noteSold(const PluginReply& reply) {
  for (const FlagId command : reply.takenCommands) {
    for (const CommandFlag& known : commandFlags()) {
      if (known.flag.index() != command.index()) continue;
      tourEvents_.hand(TourEvent::of(TourEvent::Kind::commandSold, std::string(known.name)));
      break;
    }
  }
}

bool PluginFeed::storeLine(std::string_view line) {
  store_.notePluginLine(std::chrono::steady_clock::now());
  LineFields fields(store_, line);

  // The && chain stops at the first missing field; what was stored before it stays stored.
  const bool liveValuesStored =
      fields.storeText(0, slot::speed) && fields.storeText(1, slot::collisionReference) &&
      fields.storeText(2, slot::temperatureInside) && fields.storeText(3, slot::passengers) &&
      fields.storeText(4, slot::feedField4) && fields.storeText(5, slot::tankLevel) &&
      fields.storeText(6, slot::stopRequest) && fields.storeStatusFlags() &&
      fields.storeText(16, slot::temperatureOutside) && fields.storeText(17, slot::simTimeSeconds);
  if (!liveValuesStored) return false;

  const std::string simTime = store_.get(slot::simTimeSeconds);
  // An empty time field is let through and leaves the clock text as it was.
  if (!simTime.empty()) {
    const std::optional<std::int32_t> seconds = parseWholeNumber(simTime);
    if (!seconds) return false;
    store_.set(slot::clockText, secondsToClockText(*seconds));
  }

  const bool collisionStored =
      fields.storeNumber(18, slot::collisionX) && fields.storeNumber(19, slot::collisionY) &&
      fields.storeNumber(20, slot::collisionZ) && fields.storeNumber(21, slot::collisionSpeed);
  if (!collisionStored) return false;

  const bool lineHasClock = store_.get(slot::clockText).size() > 1;
  // isNewCollision stands first so that the watch sees each line that gets this far, even while a
  // hold runs or another job kind is active.
  if (collisions_.isNewCollision(lineHasClock, store_.get(slot::collisionSpeed)) &&
      !accident_.afterAccidentHoldRunning.load() &&
      jobControls_.jobKind.load() == JobControls::kRuledJobKind) {
    accident_.accidentDetected.store(true);
  }

  return fields.storeText(22, slot::delay) && fields.storeText(23, slot::terminus) &&
         fields.storeText(24, slot::feedField24) && fields.storeText(25, slot::timetableTexture) &&
         fields.storeText(26, slot::nextStop) && fields.storeText(27, slot::ibisDisplay);
}

// Only the text is moved out; the taken commands stay in pending_ for afterReply or replyFailed.
std::optional<std::string> PluginExchange::answer(std::string_view /*line*/) {
  pending_ = feed_.takeReply();
  return std::move(pending_.line);
}

bool PluginExchange::afterReply(std::string_view line) {
  // Comes before storeLine, since the reply has been delivered even if the line then proves short.
  feed_.noteSold(pending_);
  pending_.takenCommands.clear();
  return feed_.storeLine(line);
}

void PluginExchange::replyFailed() { feed_.raiseAgain(pending_); }

}  // namespace kandrel
