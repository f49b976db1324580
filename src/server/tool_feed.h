#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/line_exchange.h"
#include "server/simulator_version.h"
#include "state/reader_values.h"
#include "store/live_value_store.h"

namespace kandrel {

// Answers a local tool: "koordinaten" gives the simulator version, three live values and the
// bus position; "fahrerakte" gives the 15 driver-record values. Anything else gets no reply. Keeps
// no state of its own, so one instance serves every connection.
class ToolFeed final : public LineExchange {
 public:
  ToolFeed(const LiveValueStore& store, const ReaderValues& reader,
           SimulatorVersion& simulatorVersion);

  std::optional<std::string> answer(std::string_view request) override;

 private:
  std::string positionReply();
  std::string driverRecordReply() const;

  const LiveValueStore& store_;
  const ReaderValues& reader_;
  SimulatorVersion& simulatorVersion_;
};

}  // namespace kandrel
