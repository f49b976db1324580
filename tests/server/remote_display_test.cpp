/*
 * Tests the line protocol of the remote display: a known word raises a command flag, asks for a
 * stored value, asks for the summary or posts work to the user interface, and anything else stays
 * unanswered. The tests write the shared store directly or through a plugin line, then compare the
 * replies. Replies come in the order of the lines, so silence is proven by sending a second
 * question and checking that its answer arrives first. The last tests cover the limit of five
 * devices and closing this server alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/field_list.h"
#include "server/server_fixture.h"
#include "server/shown_values.h"

namespace kandrel::testing {
namespace {

using RemoteDisplayTest = ServerFixture;

// The degree sign as its two UTF-8 bytes. The literal is split because a hex escape takes in all
// hex digits that follow, and the C would become part of it.
const std::string kDegrees =
    "\xC2\xB0"
    "C";

TEST_F(RemoteDisplayTest, EveryCommandRaisesItsOwnFlag) {
  struct Command {
    std::string line;
    FlagId flag;
  };
  const Command commands[] = {
      {"geldNehmen", slot::cmdTakeMoney},
      {"0.05", slot::cmdCash005},
      {"0.10", slot::cmdCash010},
      {"0.15", slot::cmdCash015},
      {"0.30", slot::cmdCash030},
      {"0.50", slot::cmdCash050},
      {"1.00", slot::cmdCash100},
      {"1.50", slot::cmdCash150},
      {"2.00", slot::cmdCash200},
      {"4.00", slot::cmdCash400},
      {"5.00", slot::cmdCash500},
      {"8.00", slot::cmdCash800},
      {"15.00", slot::cmdCash1500},
      {"ticket1", slot::cmdTicket1},
      {"ticket2", slot::cmdTicket2},
      {"ticket3", slot::cmdTicket3},
      {"kurzStreckeKind", slot::cmdChildShort},
      {"normaleFahrtKind", slot::cmdChildNormal},
      {"ticketEnter", slot::cmdTicketEnter},
      {"ticketCancel", slot::cmdTicketCancel},
      {"ticketGive", slot::cmdTicketGive},
      {"changeGive", slot::cmdChangeGive},
      {"1", slot::cmdIbisKey1},
      {"2", slot::cmdIbisKey2},
      {"3", slot::cmdIbisKey3},
      {"4", slot::cmdIbisKey4},
      {"5", slot::cmdIbisKey5},
      {"6", slot::cmdIbisKey6},
      {"7", slot::cmdIbisKey7},
      {"8", slot::cmdIbisKey8},
      {"9", slot::cmdIbisKey9},
      {"0", slot::cmdIbisKey0},
      {"loeschen", slot::cmdIbisClear},
      {"eingabe", slot::cmdIbisEnter},
      {"linie", slot::cmdIbisLine},
      {"ziel", slot::cmdIbisDestination},
      {"route", slot::cmdIbisRoute},
      {"vor", slot::cmdIbisForward},
      {"rueck", slot::cmdIbisBack},
      {"fortschaltung", slot::cmdIbisAdvance},
      {"openTuer0", slot::cmdOpenDoor0},
      {"openTuer1", slot::cmdOpenDoor1},
      {"openTuer2", slot::cmdOpenDoor2},
      {"openTuer3", slot::cmdOpenDoor3},
  };
  // Ties the table to the list of command flags: a flag added there without a row here fails at
  // once.
  ASSERT_EQ(std::size(commands), kCommandFlags.size());
  auto device = remote();
  for (const Command& command : commands) {
    EXPECT_EQ(device.ask(command.line), "trigger erfolgreich") << command.line;
    // Looks at all the command flags, not just the expected one, so a word that raises two of them
    // fails.
    for (const FlagId flag : kCommandFlags) {
      EXPECT_EQ(store.get(flag), flag.index() == command.flag.index())
          << command.line << " and the flag of index " << flag.index();
    }
    // No plugin is connected to take the command, so it is cleared by hand; otherwise the next row
    // would find two flags raised.
    store.set(command.flag, false);
  }
}

TEST_F(RemoteDisplayTest, ValuesAreAnsweredAsStored) {
  auto device = remote();
  EXPECT_EQ(device.ask("Geschwindigkeit"), "");
  // The unit is added even to an empty value, so a fresh store answers with the bare unit.
  EXPECT_EQ(device.ask("TemperaturInnen"), kDegrees);

  storeShownValues(store);
  for (const ShownValue& value : shownValues()) {
    EXPECT_EQ(device.ask(value.remoteQuestion), value.remoteAnswer) << value.remoteQuestion;
  }
}

TEST_F(RemoteDisplayTest, OnlyExactCommandsAreAnswered) {
  // Gives the clock a value, so that a wrongly accepted spelling answers 08:15:00 and differs from
  // the empty reply awaited below.
  store.set(slot::clockText, "08:15:00");
  auto device = remote();
  // Of two carriage returns only one is dropped, so "Uhrzeit\r\r" still ends in one and does not
  // match.
  for (const std::string line : {"Uhrzeit ", "uhrzeit", " Uhrzeit", "Uhrzeit\r\r", "", "UHRZEIT"}) {
    // A line without reply is followed by one with a reply: the first reply must be the second's.
    ASSERT_TRUE(device.sendLine(line));
    EXPECT_EQ(device.ask("Passagiere"), "") << "reply to \"" << line << "\"";
  }
  EXPECT_EQ(device.ask("Uhrzeit"), "08:15:00");
  EXPECT_FALSE(store.get(slot::cmdIbisKey1));
}

TEST_F(RemoteDisplayTest, CarriageReturnBeforeTheLineFeedIsDropped) {
  auto device = remote();
  // Sent raw, so that the test itself sets the line ending.
  ASSERT_TRUE(device.send("ticket2\r\n"));
  EXPECT_EQ(device.readReply(), "trigger erfolgreich");
  EXPECT_TRUE(store.get(slot::cmdTicket2));
}

TEST_F(RemoteDisplayTest, SummaryNeedsAWholeNumberStopRequest) {
  store.set(slot::speed, "47");
  auto device = remote();
  // The fresh store holds no stop request, so no summary may come. If one did, it would be read as
  // the reply to the next question and would not equal "47".
  ASSERT_TRUE(device.sendLine("infosMainAnzeige"));
  EXPECT_EQ(device.ask("Geschwindigkeit"), "47");

  for (const char* notWhole : {"x", ""}) {
    store.set(slot::stopRequest, notWhole);
    ASSERT_TRUE(device.sendLine("infosMainAnzeige"));
    EXPECT_EQ(device.ask("Geschwindigkeit"), "47") << '"' << notWhole << '"';
  }
}

TEST_F(RemoteDisplayTest, OnlyAStopRequestOfOneIsShownAsRequested) {
  auto device = remote();
  // All four are whole numbers, so a summary is sent for each, but only "1" shows true.
  const std::pair<const char*, const char*> cases[] = {
      {"1", "true"}, {"0", "false"}, {"2", "false"}, {"-1", "false"}};
  for (const auto& [stopRequest, shown] : cases) {
    store.set(slot::stopRequest, stopRequest);
    const auto summary = device.ask("infosMainAnzeige");
    ASSERT_TRUE(summary) << stopRequest;
    // The stop field is followed by the four reserved ones.
    EXPECT_TRUE(summary->ends_with(std::string("#") + shown + "#false#false#false#false"))
        << stopRequest << ": " << *summary;
  }
}

TEST_F(RemoteDisplayTest, SummaryAfterAPluginLine) {
  auto feed = plugin();
  ASSERT_TRUE(feed.ask(pluginLine({{0, "47"},
                                   {2, "21.5"},
                                   {3, "12"},
                                   {6, "1"},
                                   {16, "-3"},
                                   {17, "3725"},
                                   {22, "-1"},
                                   {23, "Zentrum"},
                                   {26, "Markt"},
                                   {27, "stored"}})));
  ASSERT_TRUE(eventually([&] { return store.get(slot::ibisDisplay) == "stored"; }));
  auto device = remote();

  // Single hashes separate the 14 fields here: speed, clock, delay, passengers, inside and outside
  // temperature, next stop, terminus, status flag 7, stop request and four reserved ones. Clock
  // and delay come from 3725 and "-1" in the plugin line.
  EXPECT_EQ(device.ask("infosMainAnzeige"),
            "47#01:02:05#-1#12#21.5" + kDegrees + "#-3" + kDegrees +
                "#Markt#Zentrum#false#true#false#false#false#false");

  store.set(slot::statusFlag7, true);
  store.set(slot::stopRequest, "0");
  const auto summary = device.ask("infosMainAnzeige");
  ASSERT_TRUE(summary);
  EXPECT_TRUE(summary->ends_with("#Zentrum#true#false#false#false#false#false")) << *summary;
}

// A command is a flag and not a counter: two requests before the next plugin line make a single 1
// at position 25, and the reply after it is back to 0.
TEST_F(RemoteDisplayTest, TicketRaisedTwiceReachesThePluginOnce) {
  auto device = remote();
  EXPECT_EQ(device.ask("ticket1"), "trigger erfolgreich");
  EXPECT_EQ(device.ask("ticket1"), "trigger erfolgreich");
  auto feed = plugin();

  const auto first = feed.ask(pluginLine({}));
  const auto second = feed.ask(pluginLine({}));

  ASSERT_TRUE(first && second);
  EXPECT_EQ(splitFields(*first)[25], "1");
  EXPECT_EQ(splitFields(*second)[25], "0");
}

TEST_F(RemoteDisplayTest, IbisCodesIsPostedWithoutReply) {
  auto device = remote();
  ASSERT_TRUE(device.sendLine("ibisCodes"));
  ASSERT_TRUE(device.sendLine("ibisCodes"));
  // The answer to this third line shows that both lines before it have been handled, so the count
  // below is final.
  EXPECT_EQ(device.ask("Passagiere"), "");

  EXPECT_EQ(userInterface.postedCount(), 2u);
  // The fake user interface holds posted work until runPosted, so nothing has run yet. Unlike a
  // flag, two requests stay two runs.
  EXPECT_EQ(ibisCodesRuns, 0);
  userInterface.runPosted();
  EXPECT_EQ(ibisCodesRuns, 2);
}

TEST_F(RemoteDisplayTest, SixthDeviceIsClosedWhileFiveStayServed) {
  store.set(slot::speed, "47");
  std::vector<std::unique_ptr<LineClient>> devices;
  for (int i = 0; i < 5; ++i) {
    devices.push_back(std::make_unique<LineClient>(host->remotePort()));
    // The question makes sure that this device has been accepted before the next one connects;
    // without it the sixth might not be the one turned away.
    EXPECT_EQ(devices.back()->ask("Geschwindigkeit"), "47");
  }

  auto sixth = remote();
  EXPECT_TRUE(sixth.closedByServer());
  for (auto& device : devices) EXPECT_EQ(device->ask("Geschwindigkeit"), "47");
  EXPECT_TRUE(log.has("remote display: connected 127.0.0.1 (5 open)"));
  EXPECT_TRUE(log.has(" (all places taken)"));

  // A place that frees up is served again, once the server has seen the device leave.
  devices.pop_back();
  // Each try opens a new connection, since one made before the server noticed the free place is
  // closed and can't be used again.
  EXPECT_TRUE(eventually([&] {
    LineClient next(host->remotePort());
    return next.ask("Geschwindigkeit") == "47";
  }));
}

TEST_F(RemoteDisplayTest, ClosingTheRemoteDisplayLeavesTheLocalFeeds) {
  auto device = remote();
  auto feed = plugin();
  // A reply proves that the device is being served, so the close below meets an open connection.
  ASSERT_TRUE(device.ask("Passagiere"));

  host->closeRemoteDisplay();

  EXPECT_TRUE(device.closedByServer());
  EXPECT_TRUE(feed.ask(pluginLine({})));
}

}  // namespace
}  // namespace kandrel::testing
