#include "common/exchange/exchange_files.h"

#include "common/atomic_file.h"

namespace kandrel::exchange {

void writeFinishRequest(const std::filesystem::path& programDir, std::string_view tankLevel,
                        std::int32_t excusedAccidentCount) {
  writeLinesAtomically(exchangePath(programDir, kFinishRequest),
                       {std::string(tankLevel), std::to_string(excusedAccidentCount)});
}

void writeTankFile(const std::filesystem::path& programDir, std::string_view tankLevel) {
  writeLinesAtomically(exchangePath(programDir, kTankFile), {std::string(tankLevel)});
}

void writeCameraHitFile(const std::filesystem::path& programDir, std::int32_t cameraNumber,
                        std::string_view speedText, std::int32_t speedLimit) {
  writeLinesAtomically(
      exchangePath(programDir, kCameraHitFile),
      {std::to_string(cameraNumber), std::string(speedText), std::to_string(speedLimit)});
}

}  // namespace kandrel::exchange
