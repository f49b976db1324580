// The local tool feed over any bytes: only its two requests are answered, and nothing crashes.
#include <cstdlib>
#include <optional>

#include "line_input.h"
#include "server/tool_feed.h"

namespace {

class ZeroReader final : public kandrel::ReaderValues {
 public:
  std::int32_t getTile() const override { return 0; }
  double getPositionX() const override { return 0.1; }
  double getPositionY() const override { return -2.5; }
  // Indexes 9 and 14 give a float and the others their own number as an integer, so index 3 gives
  // 3.
  kandrel::RecordValue getRecordValue(int index) const override {
    if (index == 9 || index == 14) return 0.5f;
    return index;
  }
  std::optional<std::int32_t> getTourBaseline() const override { return 0; }
  bool getAccidentNoticeShown() const override { return false; }
  void setAccidentNoticeShown(bool) override {}
};

class FixedVersion final : public kandrel::platform::FileVersion {
 public:
  std::string versionText(const std::filesystem::path&) const override { return "2.3.4.0"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kandrel;
  // Built anew for each input but kept across its lines, so a crash can be repeated from that one
  // input.
  LiveValueStore store;
  ZeroReader reader;
  FixedVersion fileVersion;
  SimulatorVersion simulatorVersion(fileVersion, "folder");
  ToolFeed tool(store, reader, simulatorVersion);

  for (const std::string& line : fuzzing::linesOf(data, size)) {
    // Set before the request is answered: at a known request the speed slot holds the request's
    // own word, which is not a number.
    store.set(slot::speed, line);
    const bool known = line == "koordinaten" || line == "fahrerakte";
    // Fails both on a known request left unanswered and on an answer to anything else;
    // "koordinaten" with a trailing space counts as unknown.
    if (tool.answer(line).has_value() != known) std::abort();
  }
  return 0;
}
