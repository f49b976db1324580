// Kandrel started over damaged files: the servers and the end request work while the driver has
// not yet closed the message about them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "common/line_connection.h"
#include "e2e/child_process.h"
#include "e2e/eventually.h"
#include "e2e/kandrel_session.h"
#include "e2e/program_folder.h"
#include "e2e/split_fields.h"

namespace kandrel::e2e {
namespace {

using namespace std::chrono_literals;

// 28 fields as the plugin sends them while driving.
const std::string kPluginLine =
    "47#####0#####21.5#####12#####0#####80.5#####0#####0#####0#####0#####0#####0#####0#####0"
    "#####0#####0#####-3.5#####30125#####0#####0#####0#####0#####+1#####Zentrum#####0"
    "#####plan.png#####Markt#####12 3";

bool logHas(const ProgramFolder& folder, const std::string& text) {
  const auto lines = folder.lines("kandrel.log").value_or(std::vector<std::string>{});
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(StartUpTest, DamagedFilesHoldNeitherThePluginNorTheEndRequest) {
  requireFreePorts();
  ProgramFolder folder;
  folder.write("blitzer.cfg", {"[blitzer]", "12", "1.5"});  // a record cut short
  folder.write("kdlsettings.cfg", {"204", "high", "0", "0", "0", "-1", "-1"});
  const auto program = folder / "kandrel";
  std::filesystem::copy_file(KANDREL_E2E_KANDREL, program);
  ChildProcess kandrel({{program.string()},
                        folder.path(),
                        {{"QT_QPA_PLATFORM", "offscreen"}},
                        folder / "output.txt"});

  std::optional<tools::LineConnection> plugin;
  ASSERT_TRUE(eventually(10s, [&] {
    std::string error;
    plugin = tools::LineConnection::connect("127.0.0.1", kPluginPort, error);
    return plugin.has_value() || !kandrel.running();
  })) << "the plugin feed never listened";
  ASSERT_TRUE(plugin.has_value()) << "Kandrel ended:\n" << kandrel.output();
  for (int line = 0; line < 3; ++line) {
    ASSERT_TRUE(plugin->sendLine(kPluginLine));
    std::string reply;
    ASSERT_EQ(plugin->readLine(reply, 5s), tools::LineConnection::ReadResult::line);
    EXPECT_EQ(splitFields(reply, "#####").size(), 56u) << reply;
  }

  // The message about the camera file is open now; the end request ends Kandrel all the same.
  ASSERT_TRUE(eventually(10s, [&] { return logHas(folder, "message shown"); }));
  folder.write("beenden.anfrage", {});
  const auto exitCode = kandrel.waitForExit(10s);
  ASSERT_TRUE(exitCode.has_value()) << "Kandrel still runs 10 s after beenden.anfrage";
  EXPECT_EQ(*exitCode, 0);

  EXPECT_TRUE(logHas(folder, "blitzer.cfg: the camera record at line 1 cannot be read"));
  EXPECT_TRUE(logHas(folder, "kdlsettings.cfg is damaged at line 2"));
  // Quiet: Qt's own warnings stay out of the output, and the cockpit's pairing code too, unless
  // asked for.
  EXPECT_EQ(kandrel.output(), "");
  EXPECT_TRUE(logHas(folder, "browser cockpit at http://"));
}

}  // namespace
}  // namespace kandrel::e2e
