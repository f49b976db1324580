/*
 * Answers a request with one string built afresh from the live store, the reader's values and the
 * simulator version. answer() picks the builder by the request's text; each builder turns its
 * values into strings and joins them in a fixed order. The feed holds references only, so all
 * three sources must outlive it.
 */
#include "server/tool_feed.h"

#include <exception>
#include <type_traits>
#include <vector>

#include "common/number_text.h"
#include "server/field_list.h"

namespace kandrel {
namespace {

constexpr std::string_view kDriverRecordSeparator = "####";

std::string recordValueText(const RecordValue& value) {
  // The lambda is instantiated for each type the variant can hold, so the formatter is chosen at
  // compile time.
  return std::visit(
      [](auto number) -> std::string {
        if constexpr (std::is_same_v<decltype(number), float>) {
          return formatGeneral(static_cast<double>(number));
        } else {
          return std::to_string(number);
        }
      },
      value);
}

}  // namespace

ToolFeed::ToolFeed(const LiveValueStore& store, const ReaderValues& reader,
                   SimulatorVersion& simulatorVersion)
    : store_(store), reader_(reader), simulatorVersion_(simulatorVersion) {}

std::optional<std::string> ToolFeed::answer(std::string_view request) {
  try {
    // The match is exact: "Koordinaten" or a trailing blank gets no reply.
    if (request == "koordinaten") return positionReply();
    if (request == "fahrerakte") return driverRecordReply();
  } catch (const std::exception&) {
    // A reply that cannot be built is not sent; the connection goes on.
  }
  return std::nullopt;
}

std::string ToolFeed::positionReply() {
  // The fields carry no names, so their order is the format: moving one changes what the tool
  // reads.
  const std::string fields[] = {simulatorVersion_.text(),
                                store_.get(slot::speed),
                                store_.get(slot::passengers),
                                store_.get(slot::delay),
                                formatGeneral(reader_.getPositionX()),
                                formatGeneral(reader_.getPositionY()),
                                std::to_string(reader_.getTile())};
  return joinFields(fields, kFieldSeparator);
}

std::string ToolFeed::driverRecordReply() const {
  std::vector<std::string> fields;
  fields.reserve(kRecordValueCount);
  for (int index = 0; index < kRecordValueCount; ++index) {
    fields.push_back(recordValueText(reader_.getRecordValue(index)));
  }
  return joinFields(fields, kDriverRecordSeparator);
}

}  // namespace kandrel
