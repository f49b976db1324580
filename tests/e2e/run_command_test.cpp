// scripts/run.sh refuses plainly, before building anything, where it cannot run Kandrel.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "e2e/child_process.h"
#include "e2e/kandrel_session.h"
#include "e2e/program_folder.h"

namespace kandrel::e2e {
namespace {

using namespace std::chrono_literals;

struct Refusal {
  const char* what;
  std::vector<std::string> arguments;  // "{folder}" stands for an existing folder
  // Held by a PortHolder while the script runs; nullopt leaves the ports alone.
  std::optional<std::uint16_t> takenPort;
  // Has to occur somewhere in the script's output; the test also picks the display setting by it.
  const char* message;
};

TEST(RunCommand, RefusesPlainlyWhereKandrelCannotRun) {
  const Refusal refusals[] = {
      {"demo with a port taken", {}, kToolPort, "port 4041 is taken by another program"},
      {"real folder with a port taken",
       {"--program-folder", "{folder}"},
       kRemotePort,
       "port 4042 is taken"},
      {"real folder without a display",
       {"--program-folder", "{folder}"},
       std::nullopt,
       "no display found"},
      {"a folder that is not there",
       {"--program-folder", "/nonexistent/omsi"},
       std::nullopt,
       "no such folder"},
      {"an unknown option", {"--fast"}, std::nullopt, "usage: scripts/run.sh"},
  };
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    // Folder and holder live for one row only, so a port taken for one case is free again before
    // the next.
    const ProgramFolder folder;
    std::optional<PortHolder> holder;
    if (refusal.takenPort) {
      holder.emplace(*refusal.takenPort);
      ASSERT_TRUE(holder->listening()) << "port " << *refusal.takenPort << " is busy already";
    }
    std::vector<std::string> argv = {KANDREL_E2E_RUN_SCRIPT};
    // Only an argument that is exactly "{folder}" is replaced, not one that contains it.
    for (const auto& argument : refusal.arguments)
      argv.push_back(argument == "{folder}" ? folder.path().string() : argument);
    // A display only where the case is not about the display: the real folder mode checks it first.
    const bool display = std::string(refusal.message) != "no display found";
    // WAYLAND_DISPLAY is emptied in every case, so the desktop session of the machine running the
    // tests cannot stand in for the display that a case takes away.
    ChildProcess run({argv,
                      ".",
                      {{"DISPLAY", display ? ":99" : ""}, {"WAYLAND_DISPLAY", ""}},
                      folder / "run.log"});

    const auto exitCode = run.waitForExit(30s);
    ASSERT_TRUE(exitCode.has_value()) << "run.sh did not stop:\n" << run.output();
    EXPECT_NE(*exitCode, 0);
    EXPECT_NE(run.output().find(refusal.message), std::string::npos) << run.output();
    // The script has to refuse before it touches the folder; a message printed after copying the
    // program would still fail here.
    EXPECT_FALSE(std::filesystem::exists(folder / "kandrel")) << "Kandrel was copied in anyway";
  }
}

}  // namespace
}  // namespace kandrel::e2e
