#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The files this program shares with the career application in the program folder. Every write is
// whole and atomic (temporary file, then a rename over the target); every line ends with CR LF.
// Data files are read as plain lines (bytes as they are, lines end at CR LF, LF or CR); line
// numbers count from 0 here and in every comment, from 1 in the texts the log and the driver read.
// Each parse function reads bytes held in memory; each read function reads the file and gives
// nullopt when it is missing or unreadable, so the caller keeps its defaults.
namespace kandrel::exchange {

// Career application -> program. 0 Hof file (full path or name below "vehicles\Vomaxo\"),
// 1 language code, 2 passenger limit, 3 job kind, 4 line, 5 tour, 6 start time, 10 tour baseline.
inline constexpr std::string_view kJobFile = "auftragInfos.cfg";
// Career application -> program: 0 line, 1 tour, 2 start time of a new job; deleted once loaded.
inline constexpr std::string_view kNewJobRequest = "neuerAuftrag.anfrage";
// Career application -> program, marker: end the simulator.
inline constexpr std::string_view kCloseNowMarker = "closenow";
// Career application -> program, marker: enable the menu panel's finish button.
inline constexpr std::string_view kButtonEnableMarker = "buttonenable.anfrage";
// Career application -> program, marker: end this program.
inline constexpr std::string_view kQuitMarker = "beenden.anfrage";
// Career application -> program, marker: a fresh break of 600 seconds.
inline constexpr std::string_view kBreakMarker = "pause.anfrage";
// Career application -> program: 0 the new tour baseline (whole number); deleted once applied.
inline constexpr std::string_view kNewBaselineFile = "neueHaltestellen.cfg";
// Career application -> program: damages the bus has at start, one name of kDamageNames a line.
inline constexpr std::string_view kDamagesBeforeFile = "schaedenVorUnfall.cfg";
// Career application -> program: 0 vehicle mass, 1 length, 2 width (numbers, collision unit x
// 1000).
inline constexpr std::string_view kBusDataFile = "busDaten.cfg";
// Career application -> program: the job's instructions, free text in any encoding loadTextLines
// reads.
inline constexpr std::string_view kJobTextFile = "auftragText.txt";
// Career application -> program: the duty roster, opened with the desktop's default application.
inline constexpr std::string_view kDutyRosterFile = "Dienstplan.pdf";
// Career application or installation -> program: speed camera records, each opened by "[blitzer]".
inline constexpr std::string_view kCameraListFile = "blitzer.cfg";
// Program -> career application: 0 tank level as the plugin sent it, 1 excused accident count.
inline constexpr std::string_view kFinishRequest = "abschliessen.anfrage";
// Program -> career application, marker: AI collisions were switched off.
inline constexpr std::string_view kCollisionMarker = "kollision.anfrage";
// Program -> career application, marker: show the minimap.
inline constexpr std::string_view kMinimapMarker = "minimap.anfrage";
// Program -> career application: 0 the first real tank level since the file was last removed.
inline constexpr std::string_view kTankFile = "tank.cfg";
// Program -> career application: damages of this run, one name of kDamageNames a line.
inline constexpr std::string_view kDamagesAfterFile = "schaedenNachFahrt.cfg";
// Program -> career application: 0 camera number, 1 speed as the plugin sent it, 2 speed limit.
inline constexpr std::string_view kCameraHitFile = "geblitzt.cfg";
// Program -> career application, marker: the simulator clock was set back.
inline constexpr std::string_view kClockSetBackMarker = "uhrzeit.kdl";
// Program (reader) -> program (accident timers), marker: show the speed camera flash.
inline constexpr std::string_view kFlashMarker = "blitz.blitz";
// Program -> program: settings panel, seven lines (see SettingsValues).
inline constexpr std::string_view kSettingsFile = "kdlsettings.cfg";
// Program -> program: the driver record saved while the simulator is gone: lines 0 to 14 its
// values, line 15 empty.
inline constexpr std::string_view kDriverRecordSaveFile = "savePlugin.cfg";

// The damage names of the damage files, in the order of the plugin reply (kDamageFlags).
inline constexpr std::array<std::string_view, 12> kDamageNames{
    "LichtLV", "LichtRV", "LichtLH",         "LichtRH",    "BlinkerL", "BlinkerR",
    "TuerV",   "TuerH",   "Scheibenwischer", "Elektronik", "Engine",   "Heizung"};

std::filesystem::path exchangePath(const std::filesystem::path& programDir, std::string_view name);

// Creates or replaces a marker (0 bytes). Throws std::system_error when it cannot be written.
void writeMarker(const std::filesystem::path& programDir, std::string_view name);

// A line that must hold a whole number: missing when the file is too short to have it, invalid
// when it holds anything else. An invalid line fails the reading step of its user.
struct WholeNumberLine {
  enum class State { missing, valid, invalid };
  State state = State::missing;
  std::int32_t value = 0;  // meaningful only when valid

  static WholeNumberLine at(const std::vector<std::string>& lines, std::size_t index);
  bool isMissing() const { return state == State::missing; }
  bool isValid() const { return state == State::valid; }
  bool isInvalid() const { return state == State::invalid; }
};

// Line, tour and start time of a job; each is absent when the file is too short for it.
struct JobSchedule {
  std::optional<std::string> line;
  std::optional<std::string> tour;
  std::optional<std::string> startTime;
};

// "auftragInfos.cfg". A line exists only when the file is long enough for it, which is also the
// rule of its readers: job kind only with more than 3 lines, baseline only with more than 10.
struct JobFile {
  std::vector<std::string> lines;  // plain lines, bytes as they are
  std::string hofFile;             // line 0 read with the encoding rules of loadTextLines (UTF-8)
  std::string languageCode;        // "deu" for fewer than 2 lines, else line 1 exactly
  WholeNumberLine passengerLimit;  // line 2
  WholeNumberLine jobKind;         // line 3
  JobSchedule schedule;            // lines 4 to 6
  WholeNumberLine tourBaseline;    // line 10
};
JobFile parseJobFile(std::string_view bytes);
std::optional<JobFile> readJobFile(const std::filesystem::path& programDir);

// "neuerAuftrag.anfrage": read and deleted in one go, once per appearance; nullopt when there is
// none.
class MarkerTaker;
JobSchedule parseNewJobRequest(std::string_view bytes);
std::optional<JobSchedule> takeNewJobRequest(MarkerTaker& taker);

// "neueHaltestellen.cfg": line 0. Missing for an empty file (nothing to apply, delete it);
// invalid leaves the file in place for the next try.
WholeNumberLine parseNewBaseline(std::string_view bytes);
std::optional<WholeNumberLine> readNewBaselineFile(const std::filesystem::path& programDir);

// "schaedenVorUnfall.cfg": the lines that are exactly one of kDamageNames, in file order.
std::vector<std::string> parseDamageNames(std::string_view bytes);
std::optional<std::vector<std::string>> readDamagesBeforeFile(
    const std::filesystem::path& programDir);

// "busDaten.cfg". All three take their defaults when the file is missing, has fewer than 3 lines
// or one of the three is no number.
struct BusData {
  double mass = 10200.0;
  double length = 11675.0;
  double width = 2500.0;
};
BusData parseBusData(std::string_view bytes);
BusData readBusDataFile(const std::filesystem::path& programDir);

// "kdlsettings.cfg": 0 transparency, 1 update rate, 2 horizontal offset, 3 top edge (whole
// numbers), 4 small symbol, 5 show delay, 6 show speed ("-1" yes, "0" no).
struct SettingsValues {
  std::int32_t transparency = 204;
  std::int32_t updateRate = 209;
  std::int32_t horizontalOffset = 0;
  std::int32_t top = 0;
  bool smallSymbol = false;
  bool showDelay = true;
  bool showSpeed = true;
};
void writeSettingsFile(const std::filesystem::path& programDir, const SettingsValues& values);

struct IntRange {
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
  std::int32_t clamp(std::int32_t value) const;
};
// The ranges the four whole numbers are pulled into; the last two depend on the screen.
struct SettingsRanges {
  IntRange transparency{50, 255};
  IntRange updateRate{200, 209};
  IntRange horizontalOffset{-1000, 0};
  IntRange top{0, 2000};
};
// What loading found. Values are read in file order and stop at the first line that fails; what
// was read before stays valid and is applied by the caller in the same order. A flag line is a
// number (0 no, anything else yes) or true/false in any case.
struct LoadedSettings {
  enum class Outcome {
    missing,  // no file: keep the design values
    ignored,  // fewer than 5 lines: nothing read, the file stays
    loaded,   // every line read
    damaged,  // stopped at a bad or missing line: apply what was read, then delete the file
  };
  Outcome outcome = Outcome::missing;
  std::size_t damagedLineIndex = 0;  // the line that failed, when damaged
  std::optional<std::int32_t> transparency;
  std::optional<std::int32_t> updateRate;
  std::optional<std::int32_t> horizontalOffset;
  std::optional<std::int32_t> top;
  std::optional<bool> smallSymbol;
  std::optional<bool> showDelay;
  std::optional<bool> showSpeed;
};
LoadedSettings parseSettings(std::string_view bytes, const SettingsRanges& ranges);
LoadedSettings readSettingsFile(const std::filesystem::path& programDir,
                                const SettingsRanges& ranges);

// "savePlugin.cfg": the 15 driver record values in their order. Values 9 and 14 are 32-bit floats,
// the others 32-bit whole numbers; each is held exactly in a double.
inline constexpr std::size_t kDriverRecordValueCount = 15;
using DriverRecordValues = std::array<double, kDriverRecordValueCount>;
constexpr bool isFloatRecordValue(std::size_t index) { return index == 9 || index == 14; }
// Floats are written with "." so that they read back to the same 32-bit float under any locale;
// "," is read as well, as files written before used the user's separator.
void writeDriverRecordSave(const std::filesystem::path& programDir,
                           const DriverRecordValues& values);
// The values in order up to the first line that is missing or no number of its kind.
struct SavedDriverRecord {
  std::vector<double> values;
  bool complete() const { return values.size() == kDriverRecordValueCount; }
};
SavedDriverRecord parseDriverRecordSave(std::string_view bytes);
std::optional<SavedDriverRecord> readDriverRecordSave(const std::filesystem::path& programDir);

// Writers of the program's own results; each throws std::system_error when it cannot write.
void writeFinishRequest(const std::filesystem::path& programDir, std::string_view tankLevel,
                        std::int32_t excusedAccidentCount);
void writeTankFile(const std::filesystem::path& programDir, std::string_view tankLevel);
void writeDamagesAfterFile(const std::filesystem::path& programDir,
                           const std::vector<std::string>& damageNames);
void writeCameraHitFile(const std::filesystem::path& programDir, std::int32_t cameraNumber,
                        std::string_view speedText, std::int32_t speedLimit);

}  // namespace kandrel::exchange
