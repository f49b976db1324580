/*
 * Builds the shared context and reads the job file once while doing so, to start the break state
 * with its job kind.
 */
#include "app/engine_context.h"

#include "common/exchange/exchange_files.h"

namespace kandrel {

namespace {

std::int32_t jobKindAtStart(const std::filesystem::path& programDir) {
  const auto jobFile = exchange::readJobFile(programDir);
  return jobFile && jobFile->jobKind.isValid() ? jobFile->jobKind.value : 0;
}

}  // namespace

// folder is moved into programDir first, so the later initialisers read the member; programDir
// must stay declared before language and breakState.
EngineContext::EngineContext(std::filesystem::path folder, PlatformServices services,
                             UserInterface& ui)
    : programDir(std::move(folder)),
      platform(std::move(services)),
      userInterface(ui),
      language(this->programDir),
      breakState(jobKindAtStart(this->programDir)) {}

}  // namespace kandrel
