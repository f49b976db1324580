// Kandrel as a whole process, driven by the stand-ins: one drive shared by the tests below, in the
// order written (the last one ends Kandrel).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "common/demo_route.h"
#include "common/line_connection.h"
#include "e2e/eventually.h"
#include "e2e/kandrel_session.h"
#include "e2e/split_fields.h"

namespace kandrel::e2e {
namespace {

using namespace std::chrono_literals;

// Bounds a wait for an event: generous, since the machine may be busy with other work; how fast
// Kandrel answers is measured by the benchmarks.
constexpr auto kEventLimit = 60s;
// Kandrel gives a fresh simulator 30 s to build its record before writing it back.
constexpr auto kRestoreWait = 30s;

// Reply lines the plugin simulator printed ("reply N: name, name" or "reply N: -"), as sets of
// names.
std::vector<std::set<std::string>> pluginReplies(const std::string& output) {
  std::vector<std::set<std::string>> replies;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("reply ", 0) != 0) continue;
    const auto names = line.substr(line.find(": ") + 2);
    std::set<std::string> set;
    if (names != "-") {
      for (const auto& name : splitFields(names, ", ")) set.insert(name);
    }
    replies.push_back(std::move(set));
  }
  return replies;
}

// The first of the texts that the lines do not hold in this order (other lines may come between);
// empty when all are there.
std::string firstMissingInOrder(const std::vector<std::string>& lines,
                                const std::vector<std::string>& texts) {
  auto line = lines.begin();
  for (const auto& text : texts) {
    line = std::find_if(line, lines.end(), [&](const std::string& candidate) {
      return candidate.find(text) != std::string::npos;
    });
    if (line == lines.end()) return text;
    ++line;
  }
  return {};
}

// A number written with either decimal separator.
double decimal(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return std::stod(text);
}

const std::map<std::string, std::string> kDamageFlagOfName = {
    {"LichtLV", "damageLightFrontLeft"}, {"LichtRV", "damageLightFrontRight"},
    {"LichtLH", "damageLightRearLeft"},  {"LichtRH", "damageLightRearRight"},
    {"BlinkerL", "damageIndicatorLeft"}, {"BlinkerR", "damageIndicatorRight"},
    {"TuerV", "damageDoorFront"},        {"TuerH", "damageDoorRear"},
    {"Scheibenwischer", "damageWiper"},  {"Elektronik", "damageElectronics"},
    {"Engine", "damageEngine"},          {"Heizung", "damageHeating"},
};

// Posts a pairing code to the cockpit as its page does; the answer's status line.
std::string postPairingCode(const std::string& code) {
  std::string error;
  auto cockpit = tools::LineConnection::connect("127.0.0.1", kCockpitPort, error);
  if (!cockpit) return error;
  const std::string body = "{\"code\":\"" + code + "\"}";
  const std::string origin = "127.0.0.1:" + std::to_string(kCockpitPort);
  for (const std::string& line :
       {std::string("POST /pair HTTP/1.1"), "Host: " + origin, "Origin: http://" + origin,
        std::string("Content-Type: application/json"),
        "Content-Length: " + std::to_string(body.size()), std::string("Connection: close"),
        std::string(), body}) {
    cockpit->sendLine(line);
  }
  std::string status;
  cockpit->readLine(status, 10s);
  return status;
}

class KandrelDrive : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      session_ = std::make_unique<KandrelSession>();
    } catch (const std::exception& error) {
      setupError_ = error.what();
    }
  }
  static void TearDownTestSuite() { session_.reset(); }

  void SetUp() override {
    if (!session_) GTEST_FAIL() << setupError_;
    if (!session_->kandrel().running())
      GTEST_FAIL() << "Kandrel is gone:\n" << session_->kandrelOutput();
  }

  void TearDown() override {
    if (HasFailure() && session_) {
      std::cerr << "--- kandrel\n"
                << session_->kandrelOutput() << "--- career\n"
                << session_->careerOutput();
    }
  }

  static KandrelSession& session() { return *session_; }

  static inline std::unique_ptr<KandrelSession> session_;
  static inline std::string setupError_;
};

TEST_F(KandrelDrive, PluginValuesReachTheRemoteSummaryAndTheToolFeed) {
  std::vector<std::string> summary;
  ASSERT_TRUE(eventually(kEventLimit, [&] {
    const auto reply = session().ask(kRemotePort, "infosMainAnzeige");
    if (reply) summary = splitFields(*reply, "#");
    return summary.size() == 14 && !summary[0].empty();
  })) << "no main display summary with values";

  EXPECT_TRUE(std::regex_match(summary[1], std::regex("14:[0-9]{2}:[0-9]{2}"))) << summary[1];
  EXPECT_TRUE(std::regex_match(summary[4], std::regex("[0-9]+\\.[0-9]°C"))) << summary[4];
  // The plugin sends the stop names in Windows-1252; the remote device gets them in UTF-8.
  const auto& stops = tools::demo::kStops;
  EXPECT_NE(std::find(stops.begin(), stops.end(), summary[6]), stops.end()) << summary[6];
  EXPECT_EQ(summary[7], tools::demo::kTerminus);

  // The bus's place comes from the fake simulator's memory, read by Kandrel's reader thread.
  std::vector<std::string> coordinates;
  ASSERT_TRUE(eventually(kEventLimit, [&] {
    const auto reply = session().ask(kToolPort, "koordinaten");
    if (reply) coordinates = splitFields(*reply, "#####");
    return coordinates.size() == 7 && coordinates[6] == std::to_string(tools::demo::kBusTile);
  })) << "no tool feed reply with the bus's position";
  EXPECT_EQ(coordinates[0].rfind("OMSI ", 0), 0u) << coordinates[0];
  EXPECT_TRUE(std::regex_match(coordinates[1], std::regex("[0-9]+"))) << "speed " << coordinates[1];
  EXPECT_TRUE(std::regex_match(coordinates[2], std::regex("[0-9]+")))
      << "passengers " << coordinates[2];
  EXPECT_TRUE(std::regex_match(coordinates[3], std::regex("-?[0-9]+,[0-9]")))
      << "delay " << coordinates[3];
  EXPECT_EQ(decimal(coordinates[4]), tools::demo::kBusPositionX);
  EXPECT_EQ(decimal(coordinates[5]), tools::demo::kBusPositionY);
}

TEST_F(KandrelDrive, SummaryFollowsTheDoorsAndTheStopRequest) {
  // Each 30-second leg of the tour requests a stop while braking and then opens the doors (the
  // plugin's first status flag), 6 seconds each: within a leg the summary shows both states of
  // the any-status value (position 9) and of the stop value (position 10).
  std::set<std::string> anyStatus;
  std::set<std::string> stop;
  const std::set<std::string> both = {"false", "true"};
  EXPECT_TRUE(eventually(
      45s,
      [&] {
        const auto reply = session().ask(kRemotePort, "infosMainAnzeige");
        const auto summary = reply ? splitFields(*reply, "#") : std::vector<std::string>{};
        if (summary.size() == 14) {
          anyStatus.insert(summary[8]);
          stop.insert(summary[9]);
        }
        return anyStatus == both && stop == both;
      },
      200ms));
  EXPECT_EQ(anyStatus, both);
  EXPECT_EQ(stop, both);
}

TEST_F(KandrelDrive, RemoteTicketRidesInExactlyOneFollowingReply) {
  const auto countTickets = [] {
    const auto replies = pluginReplies(session().pluginOutput());
    return std::count_if(replies.begin(), replies.end(),
                         [](const auto& names) { return names.count("cmdTicket1") > 0; });
  };
  ASSERT_EQ(countTickets(), 0);
  ASSERT_EQ(session().ask(kRemotePort, "ticket1"), "trigger erfolgreich");

  ASSERT_TRUE(eventually(kEventLimit, [&] { return countTickets() > 0; }))
      << "the ticket never reached the plugin";
  const auto repliesWithTicket = pluginReplies(session().pluginOutput()).size();
  ASSERT_TRUE(eventually(kEventLimit, [&] {
    return pluginReplies(session().pluginOutput()).size() > repliesWithTicket + 20;
  }));
  EXPECT_EQ(countTickets(), 1);
}

TEST_F(KandrelDrive, CollisionWritesTheDamageFileAndTheDamagesStayInEveryReply) {
  std::vector<std::string> damages;
  ASSERT_TRUE(eventually(kEventLimit, [&] {
    damages =
        session().folder().lines("schaedenNachFahrt.cfg").value_or(std::vector<std::string>{});
    return !damages.empty();
  })) << "no damages after the collision";

  // The collision hit the bus front right at 41.5 less the plugin's reference of 12.5: only the
  // damages of that zone up to a force of 29 can come (not the door or the heating).
  const std::set<std::string> possible = {"LichtRV", "BlinkerR", "Scheibenwischer"};
  for (const auto& name : damages) EXPECT_EQ(possible.count(name), 1u) << name;

  // Once a damage rode out in a reply, it rides in every reply after it. The accident window
  // rewrites each set flag once a second (false, then true at once), so a single reply may catch
  // the moment between; two replies in a row without the damage mean it was lost.
  ASSERT_TRUE(eventually(kEventLimit, [&] {
    const auto replies = pluginReplies(session().pluginOutput());
    return !replies.empty() && replies.back().count(kDamageFlagOfName.at(damages.front())) > 0;
  }));
  const auto replies = pluginReplies(session().pluginOutput());
  std::set<std::string> seen;
  for (std::size_t i = 1; i < replies.size(); ++i) {
    for (const auto& flag : seen) {
      EXPECT_TRUE(replies[i].count(flag) > 0 || replies[i - 1].count(flag) > 0)
          << flag << " missing in replies " << i - 1 << " and " << i;
    }
    for (const auto& [name, flag] : kDamageFlagOfName) {
      if (replies[i].count(flag) > 0) seen.insert(flag);
    }
  }
  for (const auto& name : damages) EXPECT_EQ(seen.count(kDamageFlagOfName.at(name)), 1u) << name;
}

TEST_F(KandrelDrive, SpeedCameraHitWritesGeblitzt) {
  std::vector<std::string> hit;
  ASSERT_TRUE(eventually(kEventLimit, [&] {
    hit = session().folder().lines("geblitzt.cfg").value_or(std::vector<std::string>{});
    return hit.size() >= 3;
  })) << "the camera on the demo route never flashed";
  EXPECT_EQ(hit[0], std::to_string(tools::demo::kCameraNumber));
  EXPECT_GT(std::stoi(hit[1]), tools::demo::kCameraSpeedLimitKmh + 3);
  EXPECT_EQ(hit[2], std::to_string(tools::demo::kCameraSpeedLimitKmh));
}

TEST_F(KandrelDrive, NewJobRequestIsTaken) {
  session().folder().write("neuerAuftrag.anfrage", {"42", "9", "16:00"});
  ASSERT_TRUE(
      eventually(kEventLimit, [] { return !session().folder().has("neuerAuftrag.anfrage"); }));
}

TEST_F(KandrelDrive, FinishedTourIsAnsweredWithANewJobThatKandrelTakes) {
  // What the finish button writes once the driver has completed a tour.
  session().folder().write("abschliessen.anfrage", {"80.1", "0"});
  ASSERT_TRUE(eventually(kEventLimit, [] {
    return session().careerOutput().find("career: new job") != std::string::npos;
  })) << session().careerOutput();
  EXPECT_FALSE(session().folder().has("abschliessen.anfrage"));
  EXPECT_TRUE(
      eventually(kEventLimit, [] { return !session().folder().has("neuerAuftrag.anfrage"); }));
  // The evaluation enables the finish buttons again; the bar takes the marker.
  EXPECT_TRUE(
      eventually(kEventLimit, [] { return !session().folder().has("buttonenable.anfrage"); }));
}

TEST_F(KandrelDrive, RestartedSimulatorGetsItsDriverRecordBack) {
  session().setCompletedTours(4);
  ASSERT_TRUE(eventually(kEventLimit, [] {
    const auto record = session().ask(kToolPort, "fahrerakte");
    return record && splitFields(*record, "####").front() == "4";
  })) << "Kandrel never read the driver record";

  session().killSimulator();
  ASSERT_TRUE(eventually(kEventLimit, [] {
    const auto saved = session().folder().lines("savePlugin.cfg");
    return saved && !saved->empty() && saved->front() == "4";
  })) << "no driver record saved when the simulator went away";

  session().startSimulator();
  ASSERT_TRUE(eventually(
      kRestoreWait + kEventLimit, [] { return session().completedTours() == 4; }, 500ms))
      << "the driver record never came back";
  EXPECT_FALSE(session().folder().has("savePlugin.cfg"));
}

// The cockpit's pairings reach the program's own log, not only the engine's test log.
TEST_F(KandrelDrive, CockpitPairingsAreWrittenToKandrelLog) {
  std::smatch printed;
  std::string output;
  ASSERT_TRUE(eventually(kEventLimit, [&] {
    output = session().kandrelOutput();
    return std::regex_search(output, printed, std::regex(R"(pairing code (\d{6}))"));
  })) << output;
  const std::string code = printed[1].str();
  const std::string wrongCode = code == "000000" ? "111111" : "000000";
  EXPECT_NE(postPairingCode(wrongCode).find(" 403 "), std::string::npos);
  EXPECT_NE(postPairingCode(code).find(" 200 "), std::string::npos);

  std::vector<std::string> log;
  EXPECT_TRUE(eventually(
      kEventLimit,
      [&] {
        log = session().folder().lines("kandrel.log").value_or(std::vector<std::string>{});
        return firstMissingInOrder(log, {"cockpit: device at 127.0.0.1 typed a wrong pairing code",
                                         "cockpit: device at 127.0.0.1 paired"})
            .empty();
      }))
      << "kandrel.log:\n"
      << ::testing::PrintToString(log);
}

TEST_F(KandrelDrive, BeendenEndsKandrelWithExitCodeZero) {
  session().folder().write("beenden.anfrage", {});
  const auto exitCode = session().kandrel().waitForExit(kEventLimit);
  ASSERT_TRUE(exitCode.has_value()) << "Kandrel still runs long after beenden.anfrage";
  EXPECT_EQ(*exitCode, 0);
  EXPECT_FALSE(session().folder().has("beenden.anfrage"));

  // The drive that was running has its report, written at the end (the job is German), and the
  // logbook links it.
  std::string newest;
  for (const auto& entry : std::filesystem::directory_iterator(session().folder() / "reports")) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".journal") && name > newest) newest = name;
  }
  ASSERT_FALSE(newest.empty()) << "no journal";
  const std::string report = newest.substr(0, newest.size() - 8) + ".html";
  const auto page = [](const std::string& name) {
    std::string text;
    for (const std::string& line :
         session().folder().lines("reports/" + name).value_or(std::vector<std::string>{})) {
      text += line + "\n";
    }
    return text;
  };
  EXPECT_NE(page(report).find("Kandrel beendet"), std::string::npos) << "report " << report;
  EXPECT_NE(page("index.html").find("href=\"" + report + "\""), std::string::npos);

  // The drive, as the log beside the program tells it.
  const auto log = session().folder().lines("kandrel.log").value_or(std::vector<std::string>{});
  EXPECT_EQ(firstMissingInOrder(
                log, {"Kandrel 0.1.0 started", "plugin feed listening on 127.0.0.1:4040",
                      "tool feed listening on 127.0.0.1:4041",
                      "remote display listening on 0.0.0.0:4042", "Kandrel ended (exit code 0)"}),
            "");
  // The reader starts before the servers: the simulator may be found before they listen.
  EXPECT_EQ(firstMissingInOrder(
                log, {"Kandrel 0.1.0 started", "simulator found (process ", "simulator lost: ",
                      "driver record saved to savePlugin.cfg (4 completed tours)",
                      "simulator found (process ", "driver record restored from savePlugin.cfg",
                      "Kandrel ended (exit code 0)"}),
            "");
  EXPECT_EQ(firstMissingInOrder(log, {"plugin feed: connected 127.0.0.1 (1 open)",
                                      "remote display: connected 127.0.0.1 (1 open)",
                                      "remote display: disconnected 127.0.0.1 (0 open)"}),
            "");
  EXPECT_TRUE(std::all_of(log.begin(), log.end(), [](const std::string& line) {
    return std::regex_search(line, std::regex(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}  )"));
  }));
}

}  // namespace
}  // namespace kandrel::e2e
