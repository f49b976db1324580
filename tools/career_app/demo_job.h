#pragma once

#include <filesystem>
#include <string>

namespace kandrel::tools {

struct DemoJobSettings {
  std::string language = "deu";  // "deu", "esp", "fra"; anything else is English
  int passengerLimit = 80;
  int tourBaseline = 0;  // completed tours the driver must exceed before finishing
};

// Prepares a program folder the way the career application leaves it before a drive: the job file
// of kind 6 naming the demo Hof file below vehicles/Vomaxo/, the speed camera file with a camera
// on the demo route, the job's instructions and the timetable picture under Texture/.
// Throws std::runtime_error when a file cannot be written.
void prepareDemoFolder(const std::filesystem::path& folder, const DemoJobSettings& settings);

}  // namespace kandrel::tools
