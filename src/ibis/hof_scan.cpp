#include "ibis/hof_scan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "common/number_text.h"
#include "common/text_case.h"

namespace kandrel {
namespace {

constexpr std::string_view kSingleDestination = "[addterminus]";
constexpr std::string_view kSingleDestinationAllExit = "[addterminus_allexit]";
constexpr std::string_view kDestinationList = "[addterminus_list]";
constexpr std::string_view kTrip = "[infosystem_trip]";
constexpr std::string_view kStopList = "[infosystem_busstop_list]";
constexpr std::string_view kListEnd = "[end]";
constexpr std::string_view kAllExitMarker = "{ALLEX}";
constexpr char kTab = '\t';

std::string withoutTabs(std::string_view line) {
  std::string text{line};
  std::erase(text, kTab);
  return text;
}

bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offset after the first `count` characters (whole UTF-8 sequences) of the text.
std::size_t offsetAfterCharacters(std::string_view text, std::size_t count) {
  std::size_t offset = 0;
  for (std::size_t taken = 0; taken < count && offset < text.size(); ++taken) {
    ++offset;
    while (offset < text.size() && isUtf8Continuation(text[offset])) ++offset;
  }
  return offset;
}

// Byte offset where the last `count` characters of the text begin.
std::size_t offsetOfLastCharacters(std::string_view text, std::size_t count) {
  std::size_t offset = text.size();
  for (std::size_t taken = 0; taken < count && offset > 0; ++taken) {
    --offset;
    while (offset > 0 && isUtf8Continuation(text[offset])) --offset;
  }
  return offset;
}

// The text from `from` up to the next tab; empty when no tab follows.
std::string_view textUpToTab(std::string_view text, std::size_t from) {
  const std::size_t tab = text.find(kTab, from);
  if (tab == std::string_view::npos) return {};
  return text.substr(from, tab - from);
}

class HofScanner {
 public:
  HofScanner(const std::vector<std::string>& lines,
             std::vector<DestinationCodeRow>& destinationRows, std::vector<TripRow>& tripRows)
      : lines_(lines), destinationRows_(destinationRows), tripRows_(tripRows) {}

  HofScanResult run() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const std::optional<HofDamage> damage = scanLine(i);
      if (damage) return {*damage, i};
    }
    return {};
  }

 private:
  // Lines a section has consumed are scanned again as the loop goes on; they begin with no
  // header and so are passed over.
  std::optional<HofDamage> scanLine(std::size_t i) {
    const std::string_view line = lines_[i];
    if (line.starts_with(kSingleDestination) || line.starts_with(kSingleDestinationAllExit)) {
      return readSingleDestination(i);
    }
    if (line.starts_with(kDestinationList)) return readDestinationList(i);
    if (line.starts_with(kTrip)) return readTrip(i);
    if (line.starts_with(kStopList)) return readStopList(i);
    return std::nullopt;
  }

  bool hasLine(std::size_t index) const { return index < lines_.size(); }

  std::optional<HofDamage> readSingleDestination(std::size_t i) {
    if (!hasLine(i + 2)) return HofDamage::sectionRunsPastEnd;
    std::string code = withoutTabs(lines_[i + 1]);
    // Only single sections enter the seen set: list entries may repeat a code.
    if (seenCodes_.insert(foldCase(code)).second) {
      destinationRows_.push_back({std::move(code), withoutTabs(lines_[i + 2])});
    }
    return std::nullopt;
  }

  std::optional<HofDamage> readDestinationList(std::size_t i) {
    for (std::size_t entry = i + 1; hasLine(entry); ++entry) {
      if (lines_[entry].starts_with(kListEnd)) return std::nullopt;
      readListEntry(lines_[entry]);
    }
    return HofDamage::listWithoutEnd;
  }

  // "{ALLEX}", a separator, then code TAB name TAB; or one leading character, then the same.
  void readListEntry(std::string_view entry) {
    const std::size_t skipped = entry.starts_with(kAllExitMarker) ? kAllExitMarker.size() + 1 : 1;
    const std::string_view fields = entry.substr(offsetAfterCharacters(entry, skipped));
    const std::size_t firstTab = fields.find(kTab);
    const bool hasTab = firstTab != std::string_view::npos;
    const std::string_view code = hasTab ? fields.substr(0, firstTab) : std::string_view{};
    if (seenCodes_.contains(foldCase(code))) return;
    const std::string_view name = hasTab ? textUpToTab(fields, firstTab + 1) : std::string_view{};
    destinationRows_.push_back({std::string(code), std::string(name)});
  }

  // The line number and the route are one text: the route is its last two characters.
  std::optional<HofDamage> readTrip(std::size_t i) {
    if (!hasLine(i + 3)) return HofDamage::sectionRunsPastEnd;
    const std::string lineAndRoute = withoutTabs(lines_[i + 1]);
    const std::size_t routeStart = offsetOfLastCharacters(lineAndRoute, 2);
    TripRow trip;
    trip.line = lineAndRoute.substr(0, routeStart);
    trip.route = lineAndRoute.substr(routeStart);
    trip.destinationCode = withoutTabs(lines_[i + 3]);
    tripRows_.push_back(std::move(trip));
    return std::nullopt;
  }

  // The count of stops, then the stops one a line: the first and the last fill the latest trip.
  std::optional<HofDamage> readStopList(std::size_t i) {
    if (!hasLine(i + 1)) return HofDamage::sectionRunsPastEnd;
    const std::optional<std::int32_t> count = parseWholeNumber(withoutTabs(lines_[i + 1]));
    if (!count || *count < 1) return HofDamage::badStopCount;
    const std::size_t stopsAvailable = lines_.size() - (i + 2);
    if (static_cast<std::size_t>(*count) > stopsAvailable) return HofDamage::sectionRunsPastEnd;
    // Before the first trip there is no trip to fill.
    if (tripRows_.empty()) return std::nullopt;
    TripRow& trip = tripRows_.back();
    trip.start = withoutTabs(lines_[i + 2]);
    trip.destination = withoutTabs(lines_[i + 1 + static_cast<std::size_t>(*count)]);
    return std::nullopt;
  }

  const std::vector<std::string>& lines_;
  std::vector<DestinationCodeRow>& destinationRows_;
  std::vector<TripRow>& tripRows_;
  // Codes listed by single sections, folded, so that "a1" after "A1" counts as seen.
  std::unordered_set<std::string> seenCodes_;
};

}  // namespace

HofScanResult scanHofLines(const std::vector<std::string>& lines,
                           std::vector<DestinationCodeRow>& destinationRows,
                           std::vector<TripRow>& tripRows) {
  return HofScanner(lines, destinationRows, tripRows).run();
}

}  // namespace kandrel
