#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/collision_watch.h"
#include "server/line_exchange.h"
#include "state/accident_signals.h"
#include "state/job_controls.h"
#include "store/live_value_store.h"

namespace kandrel {

// A reply to the plugin: the 12 damage flags and the 44 commands as "1" or "0" joined by "#####"
// (331 characters, no line end), and the commands it took out of the store.
struct PluginReply {
  std::string line;
  std::vector<FlagId> takenCommands;
};

// The plugin's side of the store: each line it sends is answered with damages and commands, then
// its values are stored, the clock text derived and the collision speed watched.
class PluginFeed {
 public:
  PluginFeed(LiveValueStore& store, AccidentSignals& accident, const JobControls& jobControls);

  // Reads the damages and takes the raised commands: each is cleared as it goes into the reply.
  PluginReply takeReply();

  // A reply that did not reach the plugin gives its commands back, so the next reply carries them.
  void raiseAgain(const PluginReply& reply);

  // Notes the line's arrival, then stores its fields in their fixed order up to the first one
  // missing. False when the line
  // ended early or its clock field is not a whole number: the plugin's connection then closes.
  bool storeLine(std::string_view line);

 private:
  LiveValueStore& store_;
  AccidentSignals& accident_;
  const JobControls& jobControls_;
  CollisionWatch collisions_;
};

// One plugin connection: reply first, store after the reply went out.
class PluginExchange final : public LineExchange {
 public:
  explicit PluginExchange(PluginFeed& feed) : feed_(feed) {}

  std::optional<std::string> answer(std::string_view line) override;
  bool afterReply(std::string_view line) override;
  void replyFailed() override;

 private:
  PluginFeed& feed_;
  PluginReply pending_;
};

}  // namespace kandrel
