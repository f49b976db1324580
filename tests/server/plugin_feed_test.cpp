/*
 * Exercises the plugin feed, which answers a line of fields split by five hashes with 56 flags and
 * then stores the line's values. The socket tests send lines through a LineClient and look into
 * the shared store; as storing follows the reply, they wait for the close or for field 27 before
 * they check. The unit tests drive PluginFeed, PluginExchange and CollisionWatch directly, to
 * cover lost replies and the rules for raising an accident. Commands leave the store when a reply
 * is built and return if it fails to go out, so the order of answer, afterReply and replyFailed
 * matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "server/field_list.h"
#include "server/line_listener.h"
#include "server/plugin_feed.h"
#include "server/server_fixture.h"

namespace kandrel::testing {
namespace {

// The reply with no flag raised: 56 zeros and 55 separators of five hashes, so 56 + 275 = 331
// characters, without the line ending.
const std::string kQuietReply = [] {
  std::string reply = "0";
  for (int i = 1; i < 56; ++i) reply += "#####0";
  return reply;
}();

// The reply positions that hold "1".
std::vector<std::size_t> raisedPositions(const std::string& reply) {
  std::vector<std::size_t> raised;
  const auto fields = splitFields(reply);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Only the exact text "1" counts, so a malformed field such as "01" is left out and shows up
    // as a position the test expected but did not get.
    if (fields[i] == "1") raised.push_back(i);
  }
  return raised;
}

class PluginFeedTest : public ServerFixture {
 protected:
  // Sends a full line and waits until it is stored (its field 27 is the last value stored).
  void feed(LineClient& client, std::vector<std::pair<int, std::string>> fields) {
    // A new number for each line keeps the wait below from being satisfied by the marker of the
    // line before.
    const std::string marker = "line " + std::to_string(++linesFed_);
    // Appended last, so it also replaces a field 27 given by the caller: pluginLine applies its
    // pairs in order and the last one wins.
    fields.emplace_back(27, marker);
    // In a helper, ASSERT leaves only the helper; the calling test goes on with its next
    // statement.
    ASSERT_TRUE(client.ask(pluginLine(fields)));
    ASSERT_TRUE(eventually([&] { return store.get(slot::ibisDisplay) == marker; }));
  }

 private:
  int linesFed_ = 0;
};

// Splitting an empty line gives one empty field, not none. Field 0 therefore exists and overwrites
// the speed with "", and storing ends at the absent field 1, which leaves the collision reference
// at "3".
TEST_F(PluginFeedTest, EmptyLineIsAnsweredThenStoresOnlySpeedAndCloses) {
  store.set(slot::speed, "47");
  store.set(slot::collisionReference, "3");
  auto client = plugin();

  const auto reply = client.ask("");

  EXPECT_EQ(reply, kQuietReply);
  EXPECT_EQ(reply->size(), 331u);
  // Waiting for the close comes before the store checks: the reply alone does not tell that
  // storing has ended.
  EXPECT_TRUE(client.closedByServer());
  EXPECT_EQ(store.get(slot::speed), "");
  EXPECT_EQ(store.get(slot::collisionReference), "3");
}

// With 20 fields the last index is 19, so Y is stored and Z, field 20, keeps its 9.0. The clock
// comes from 3725 = 1 * 3600 + 2 * 60 + 5 seconds, and "1,5" shows that a decimal comma is read
// like a point.
TEST_F(PluginFeedTest, ShortLineStoresUpToItsFirstMissingFieldThenCloses) {
  store.set(slot::collisionZ, 9.0);
  auto client = plugin();

  const auto reply = client.ask(pluginLine({{0, "50"}, {17, "3725"}, {19, "1,5"}}, 20));

  EXPECT_EQ(reply, kQuietReply);
  EXPECT_TRUE(client.closedByServer());
  EXPECT_EQ(store.get(slot::speed), "50");
  EXPECT_EQ(store.get(slot::clockText), "01:02:05");
  EXPECT_EQ(store.get(slot::collisionY), 1.5);
  EXPECT_EQ(store.get(slot::collisionZ), 9.0);
}

// The raw text of field 17 is stored before it is parsed, so "12a" arrives while the clock text
// stays. Storing stops there, which is why the delay in field 22 is still empty.
TEST_F(PluginFeedTest, ClockFieldThatIsNoWholeNumberStoresItAndCloses) {
  store.set(slot::clockText, "10:00:00");
  auto client = plugin();

  ASSERT_TRUE(client.ask(pluginLine({{17, "12a"}, {22, "+1"}})));

  EXPECT_TRUE(client.closedByServer());
  EXPECT_EQ(store.get(slot::simTimeSeconds), "12a");
  EXPECT_EQ(store.get(slot::clockText), "10:00:00");
  EXPECT_EQ(store.get(slot::delay), "");
}

TEST_F(PluginFeedTest, StoresEveryFieldOfALineAndIgnoresFieldsAfter27) {
  auto client = plugin();
  std::vector<std::pair<int, std::string>> fields{
      {0, "47"},       {1, "2.5"},   {2, "21.5"},      {3, "12"},     {4, "f4"},
      {5, "80"},       {6, "1"},     {7, "ignored"},   {16, "-3"},    {17, "3725"},
      {18, "0,25"},    {19, "-1.5"}, {20, "7"},        {21, "3.5"},   {22, "-2"},
      {23, "Zentrum"}, {24, "f24"},  {25, "plan.png"}, {26, "Markt"}, {27, "IBIS 12"},
      {28, "extra"},   {29, "extra"}};

  // Thirty fields make room for indexes 28 and 29; with the default of 28 the checked access in
  // pluginLine would throw.
  ASSERT_TRUE(client.ask(pluginLine(fields, 30)));
  // Field 27 is stored last, so once it is visible the values checked below are in place as well.
  ASSERT_TRUE(eventually([&] { return store.get(slot::ibisDisplay) == "IBIS 12"; }));

  EXPECT_EQ(store.get(slot::speed), "47");
  EXPECT_EQ(store.get(slot::collisionReference), "2.5");
  EXPECT_EQ(store.get(slot::temperatureInside), "21.5");
  EXPECT_EQ(store.get(slot::passengers), "12");
  EXPECT_EQ(store.get(slot::feedField4), "f4");
  EXPECT_EQ(store.get(slot::tankLevel), "80");
  EXPECT_EQ(store.get(slot::stopRequest), "1");
  EXPECT_EQ(store.get(slot::temperatureOutside), "-3");
  EXPECT_EQ(store.get(slot::simTimeSeconds), "3725");
  EXPECT_EQ(store.get(slot::clockText), "01:02:05");
  EXPECT_EQ(store.get(slot::collisionX), 0.25);
  EXPECT_EQ(store.get(slot::collisionY), -1.5);
  EXPECT_EQ(store.get(slot::collisionZ), 7.0);
  EXPECT_EQ(store.get(slot::collisionSpeed), 3.5);
  EXPECT_EQ(store.get(slot::delay), "-2");
  EXPECT_EQ(store.get(slot::terminus), "Zentrum");
  EXPECT_EQ(store.get(slot::feedField24), "f24");
  EXPECT_EQ(store.get(slot::timetableTexture), "plan.png");
  EXPECT_EQ(store.get(slot::nextStop), "Markt");
  EXPECT_TRUE(client.ask(pluginLine({})));  // the connection stays open
}

// A plugin that sends faster than it reads fills the socket's buffers: the feed waits until its
// replies fit again, then they follow whole and in order, and every line is still handled.
TEST_F(PluginFeedTest, RepliesThatDoNotFitTheSendBufferFollowWholeAndInOrder) {
  namespace asio = boost::asio;
  // More replies than the buffers of both ends of a loopback connection can hold (they stop the
  // feed after about 13,000 here), yet few enough for the feed under Wine, which handles about
  // 2,000 lines a second, to answer them well within the read's bound.
  constexpr std::size_t kLines = 30000;
  asio::io_context io;
  asio::ip::tcp::socket peer(io);
  peer.connect({asio::ip::address_v4::loopback(), host->pluginPort()});
  std::string lines;
  for (std::size_t i = 0; i < kLines; ++i) {
    lines += pluginLine({{27, std::to_string(i)}}) + "\n";
  }
  // Every operation on the peer runs on the one thread that runs its io_context: an Asio socket
  // takes no two threads at once.
  asio::async_write(peer, asio::buffer(lines),
                    [](const boost::system::error_code&, std::size_t) {});
  // Keeps run() from returning if the write ends before the read is posted; the runner would then
  // be gone and the read would never start.
  auto busy = asio::make_work_guard(io);
  std::thread runner([&io] { io.run(); });
  // Nothing is read until the feed stops storing lines: its replies no longer fit.
  std::string lastStored;
  // Stalled means two samples 200 ms apart show the same stored number. The first sample can't
  // count, as lastStored is still empty, and an empty store does not count either, so a feed that
  // has not begun is not taken for one that stopped.
  const bool stalled = eventually([&] {
    const std::string stored = store.get(slot::ibisDisplay);
    const bool standing = !stored.empty() && stored == lastStored;
    lastStored = stored;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return standing;
  });
  std::string replies;
  std::promise<boost::system::error_code> readEnded;
  asio::post(io, [&] {
    // Ends successfully only after 30,000 * 333 = 9,990,000 bytes, each reply being 331 characters
    // plus carriage return and line feed. A lost reply leaves the read waiting until the timeout
    // below.
    asio::async_read(peer, asio::dynamic_buffer(replies),
                     asio::transfer_exactly(kLines * (kQuietReply.size() + 2)),
                     [&readEnded](const boost::system::error_code& result, std::size_t) {
                       readEnded.set_value(result);
                     });
  });
  auto readResult = readEnded.get_future();
  // A timeout becomes an ordinary error code, so the test still reaches the cleanup and the join.
  // The read's handler may then run during the cleanup, which is why replies and readEnded are
  // declared outside and outlive the runner.
  const boost::system::error_code error =
      readResult.wait_for(std::chrono::seconds(30)) == std::future_status::ready
          ? readResult.get()
          : asio::error::timed_out;
  // Ends a send still waiting for a feed that lost replies and stopped reading; with nothing
  // left to do the runner returns.
  asio::post(io, [&peer, &busy] {
    boost::system::error_code ignored;
    peer.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    peer.close(ignored);
    busy.reset();
  });
  // Joined before the first ASSERT: returning with a joinable std::thread would end the whole
  // program. After the join the test thread may also read replies without a lock.
  runner.join();

  EXPECT_TRUE(stalled);
  // Had the last line been stored already, the standing value would mean that the feed was
  // finished, not that it was held up by its replies.
  EXPECT_NE(lastStored, std::to_string(kLines - 1));
  ASSERT_FALSE(error) << error.message();
  for (std::size_t i = 0; i < kLines; ++i) {
    // Replies sit at a fixed stride of 333 bytes: reply 0 at offset 0, reply 1 at 333, reply 2 at
    // 666. A single byte lost or doubled would shift the replies behind it and fail here.
    ASSERT_EQ(replies.substr(i * (kQuietReply.size() + 2), kQuietReply.size() + 2),
              kQuietReply + "\r\n")
        << "reply " << i;
  }
  EXPECT_TRUE(
      eventually([&] { return store.get(slot::ibisDisplay) == std::to_string(kLines - 1); }));
}

// Fields 8 to 15 map to status flags 1 to 8. Neither "true" nor a 1 with a space beside it counts,
// so only fields 8, 13 and 15 raise their flags, which are 1, 6 and 8.
TEST_F(PluginFeedTest, OnlyExactlyOneSetsAStatusFlag) {
  auto client = plugin();
  feed(client,
       {{8, "1"}, {9, "true"}, {10, "0"}, {11, ""}, {12, " 1"}, {13, "1"}, {14, "1 "}, {15, "1"}});

  const bool expected[] = {true, false, false, false, false, true, false, true};
  const FlagId flags[] = {slot::statusFlag1, slot::statusFlag2, slot::statusFlag3,
                          slot::statusFlag4, slot::statusFlag5, slot::statusFlag6,
                          slot::statusFlag7, slot::statusFlag8};
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(store.get(flags[i]), expected[i]) << "flag " << i + 1;
}

TEST_F(PluginFeedTest, ClockTextFromSimulatorSeconds) {
  struct Case {
    std::string seconds;
    std::string clock;
  };
  // The order of the rows matters, as they share one store: the empty field must find the 25:00:00
  // left by the row before. That row also shows that hours run past 24, since 90000 / 3600 = 25.
  const Case cases[] = {{"3725", "01:02:05"},
                        {"0", "00:00:00"},
                        {"90000", "25:00:00"},
                        {"", "25:00:00"} /* an empty field keeps the last clock */};
  auto client = plugin();
  for (const Case& c : cases) {
    feed(client, {{17, c.seconds}});
    EXPECT_EQ(store.get(slot::clockText), c.clock) << "seconds " << c.seconds;
  }
}

// Damages fill positions 0 to 11 and commands 12 to 55. Building the first reply takes the three
// commands out of the store, so the second carries just the engine damage at 10, which stays until
// someone clears it.
TEST_F(PluginFeedTest, ReplyCarriesDamagesAlwaysAndEachCommandOnce) {
  store.set(slot::damageEngine, true);
  store.set(slot::cmdTakeMoney, true);
  store.set(slot::cmdTicket1, true);
  store.set(slot::cmdOpenDoor3, true);
  auto client = plugin();

  const auto first = client.ask(pluginLine({}));
  const auto second = client.ask(pluginLine({}));

  ASSERT_TRUE(first && second);
  EXPECT_EQ(raisedPositions(*first), (std::vector<std::size_t>{10, 12, 25, 55}));
  EXPECT_EQ(raisedPositions(*second), (std::vector<std::size_t>{10}));
  EXPECT_FALSE(store.get(slot::cmdTicket1));
}

// The reply's 56 positions as the plugin reads them, written out here rather than taken from the
// feed's own lists: a swap there must fail this table.
struct ReplyPosition {
  // Used in the failure messages only, to tell which row broke.
  const char* name;
  FlagId flag;
};
// A row's index is its reply position, so the order of the rows is what is tested: cmdTakeMoney
// stands at 12, cmdTicket1 at 25 and cmdOpenDoor3 at 55.
const ReplyPosition kReplyPositions[] = {
    {"damageLightFrontLeft", slot::damageLightFrontLeft},
    {"damageLightFrontRight", slot::damageLightFrontRight},
    {"damageLightRearLeft", slot::damageLightRearLeft},
    {"damageLightRearRight", slot::damageLightRearRight},
    {"damageIndicatorLeft", slot::damageIndicatorLeft},
    {"damageIndicatorRight", slot::damageIndicatorRight},
    {"damageDoorFront", slot::damageDoorFront},
    {"damageDoorRear", slot::damageDoorRear},
    {"damageWiper", slot::damageWiper},
    {"damageElectronics", slot::damageElectronics},
    {"damageEngine", slot::damageEngine},
    {"damageHeating", slot::damageHeating},
    {"cmdTakeMoney", slot::cmdTakeMoney},
    {"cmdCash005", slot::cmdCash005},
    {"cmdCash010", slot::cmdCash010},
    {"cmdCash015", slot::cmdCash015},
    {"cmdCash030", slot::cmdCash030},
    {"cmdCash050", slot::cmdCash050},
    {"cmdCash100", slot::cmdCash100},
    {"cmdCash150", slot::cmdCash150},
    {"cmdCash200", slot::cmdCash200},
    {"cmdCash400", slot::cmdCash400},
    {"cmdCash500", slot::cmdCash500},
    {"cmdCash800", slot::cmdCash800},
    {"cmdCash1500", slot::cmdCash1500},
    {"cmdTicket1", slot::cmdTicket1},
    {"cmdTicket2", slot::cmdTicket2},
    {"cmdTicket3", slot::cmdTicket3},
    {"cmdChildNormal", slot::cmdChildNormal},
    {"cmdChildShort", slot::cmdChildShort},
    {"cmdTicketEnter", slot::cmdTicketEnter},
    {"cmdTicketCancel", slot::cmdTicketCancel},
    {"cmdTicketGive", slot::cmdTicketGive},
    {"cmdChangeGive", slot::cmdChangeGive},
    {"cmdIbisKey1", slot::cmdIbisKey1},
    {"cmdIbisKey2", slot::cmdIbisKey2},
    {"cmdIbisKey3", slot::cmdIbisKey3},
    {"cmdIbisKey4", slot::cmdIbisKey4},
    {"cmdIbisKey5", slot::cmdIbisKey5},
    {"cmdIbisKey6", slot::cmdIbisKey6},
    {"cmdIbisKey7", slot::cmdIbisKey7},
    {"cmdIbisKey8", slot::cmdIbisKey8},
    {"cmdIbisKey9", slot::cmdIbisKey9},
    {"cmdIbisKey0", slot::cmdIbisKey0},
    {"cmdIbisClear", slot::cmdIbisClear},
    {"cmdIbisEnter", slot::cmdIbisEnter},
    {"cmdIbisLine", slot::cmdIbisLine},
    {"cmdIbisRoute", slot::cmdIbisRoute},
    {"cmdIbisDestination", slot::cmdIbisDestination},
    {"cmdIbisForward", slot::cmdIbisForward},
    {"cmdIbisBack", slot::cmdIbisBack},
    {"cmdIbisAdvance", slot::cmdIbisAdvance},
    {"cmdOpenDoor0", slot::cmdOpenDoor0},
    {"cmdOpenDoor1", slot::cmdOpenDoor1},
    {"cmdOpenDoor2", slot::cmdOpenDoor2},
    {"cmdOpenDoor3", slot::cmdOpenDoor3},
};

TEST_F(PluginFeedTest, EachFlagRidesAtItsOwnReplyPosition) {
  // A row added or dropped by mistake stops the build instead of shifting the positions after it.
  static_assert(std::size(kReplyPositions) == 56);
  auto client = plugin();
  for (std::size_t position = 0; position < std::size(kReplyPositions); ++position) {
    const ReplyPosition& expected = kReplyPositions[position];
    store.set(expected.flag, true);
    const auto reply = client.ask(pluginLine({}));
    ASSERT_TRUE(reply) << expected.name;
    // Comparing the whole list of raised positions also catches a flag that shows up at a second
    // place.
    EXPECT_EQ(raisedPositions(*reply), std::vector<std::size_t>{position}) << expected.name;
    store.set(expected.flag, false);  // damages stay raised; clear it for the next position
  }
}

TEST_F(PluginFeedTest, CollisionOnlyFromThe61stLineWithAClock) {
  jobControls.jobKind = JobControls::kRuledJobKind;
  auto client = plugin();
  for (int line = 1; line <= 60; ++line) {
    feed(client, {{17, "100"}, {21, line < 30 ? "0.0" : "2.5"}});
  }
  EXPECT_FALSE(accident.accidentDetected);

  feed(client, {{17, "100"}, {21, "2.5"}});
  EXPECT_TRUE(accident.accidentDetected);

  // Cleared by hand so that a second raise would be visible; an unchanged 2.5 must not cause one.
  accident.accidentDetected = false;
  feed(client, {{17, "100"}, {21, "2.5"}});
  feed(client, {{17, "100"}, {21, "2.5"}});
  EXPECT_FALSE(accident.accidentDetected);
}

// Without sockets: what the feed does when a reply is lost, and when an accident may be raised.
class PluginFeedUnitTest : public ::testing::Test {
 protected:
  LiveValueStore store;
  AccidentSignals accident;
  JobControls jobControls;
  // Declared last because it is built from the three members above, which must exist before it and
  // outlive it.
  PluginFeed feed{store, accident, jobControls};
};

// The first answer takes the command, replyFailed puts it back, and the second answer takes it
// again. Both replies therefore raise position 38, the place of IBIS key 5, and the store ends up
// without the command.
TEST_F(PluginFeedUnitTest, ReplyThatFailedToGoOutGivesItsCommandsBack) {
  store.set(slot::cmdIbisKey5, true);
  PluginExchange exchange(feed);

  const auto lost = exchange.answer("");
  exchange.replyFailed();
  const auto next = exchange.answer("");

  ASSERT_TRUE(lost && next);
  EXPECT_EQ(raisedPositions(*lost), (std::vector<std::size_t>{38}));
  EXPECT_EQ(raisedPositions(*next), (std::vector<std::size_t>{38}));
  EXPECT_FALSE(store.get(slot::cmdIbisKey5));
}

// The plugin's exchange on a real connection, holding its answer until the test lets it go, so
// the peer can vanish between taking the commands and sending them.
class HeldPluginExchange final : public LineExchange {
 public:
  // The promises are held by reference, so the test must keep them alive until the network thread
  // has been joined.
  HeldPluginExchange(PluginFeed& feed, std::promise<void>& answered,
                     std::shared_future<void> release, std::promise<void>& failed)
      : inner_(feed), answered_(answered), release_(std::move(release)), failed_(failed) {}

  std::optional<std::string> answer(std::string_view line) override {
    auto reply = inner_.answer(line);
    // Set only after the inner answer, so a test that sees it knows the commands are out of the
    // store. A promise can be set once, so this exchange serves a single line; a second would
    // throw.
    answered_.set_value();
    // Blocks the network thread on purpose, but for ten seconds at most, so that a failing test
    // can still join it.
    release_.wait_for(std::chrono::seconds(10));
    return reply;
  }
  bool afterReply(std::string_view line) override { return inner_.afterReply(line); }
  void replyFailed() override {
    // The commands go back before the promise is set; in the other order the test could look into
    // the store too early.
    inner_.replyFailed();
    failed_.set_value();
  }

 private:
  PluginExchange inner_;
  std::promise<void>& answered_;
  std::shared_future<void> release_;
  std::promise<void>& failed_;
};

TEST_F(PluginFeedUnitTest, ReplyLostOnARealConnectionGivesItsCommandsBack) {
  namespace asio = boost::asio;
  using asio::ip::tcp;
  using namespace std::chrono_literals;
  store.set(slot::cmdCash200, true);

  std::promise<void> answered;
  std::promise<void> release;
  std::promise<void> failed;
  // Shared, because the factory below hands a copy of the future to each exchange it makes.
  const std::shared_future<void> released = release.get_future().share();
  asio::io_context io;
  LineListener listener(
      io,
      {asio::ip::address_v4::loopback(), 0, std::nullopt, asio::socket_base::max_listen_connections,
       std::nullopt, "plugin feed", false},
      [&] { return std::make_shared<HeldPluginExchange>(feed, answered, released, failed); });
  listener.startAccepting();
  std::thread network([&io] { io.run(); });

  // The peer uses blocking calls only, so its own io_context needs no thread to run it.
  asio::io_context peerIo;
  tcp::socket peer(peerIo);
  peer.connect({asio::ip::address_v4::loopback(), listener.port()});
  asio::write(peer, asio::buffer(pluginLine({}) + "\n"));
  const bool wasAnswered = answered.get_future().wait_for(10s) == std::future_status::ready;
  // Read while the answer is still held. After the release the failed reply puts the command back,
  // and it could no longer be seen that it had been taken.
  const bool commandTaken = !store.get(slot::cmdCash200);
  // A reset, so the reply finds no peer.
  peer.set_option(asio::socket_base::linger(true, 0));
  peer.close();
  // Must follow the close of the peer; released earlier, the reply could still be sent to a living
  // connection.
  release.set_value();
  const bool replyFailed = failed.get_future().wait_for(10s) == std::future_status::ready;
  // Posted, so that the listener is closed on the thread that runs it. With nothing left to wait
  // for, run() returns and the join below can end.
  asio::post(io, [&listener] { listener.close(); });
  network.join();

  ASSERT_TRUE(wasAnswered);
  EXPECT_TRUE(commandTaken);
  ASSERT_TRUE(replyFailed);
  EXPECT_TRUE(store.get(slot::cmdCash200));
}

TEST_F(PluginFeedUnitTest, EveryLineNotesItsArrivalEvenAMalformedOne) {
  EXPECT_FALSE(store.lastPluginLine()) << "no line yet";
  const auto before = std::chrono::steady_clock::now();
  // Two fields only, "12" and an empty one, so storing fails, yet the arrival time must be set all
  // the same.
  EXPECT_FALSE(feed.storeLine("12#####"));
  const auto first = store.lastPluginLine();
  ASSERT_TRUE(first);
  EXPECT_GE(*first, before);
  EXPECT_TRUE(feed.storeLine(pluginLine({{17, "5"}})));
  EXPECT_GE(*store.lastPluginLine(), *first);
}

TEST_F(PluginFeedUnitTest, ReplyThatWentOutKeepsItsCommandsTaken) {
  store.set(slot::cmdIbisKey5, true);
  PluginExchange exchange(feed);

  ASSERT_TRUE(exchange.answer(pluginLine({})));
  // Reports the reply as sent, which settles its commands; the replyFailed below then has nothing
  // to give back.
  EXPECT_TRUE(exchange.afterReply(pluginLine({})));
  exchange.replyFailed();  // a later failure concerns a later reply only

  EXPECT_FALSE(store.get(slot::cmdIbisKey5));
}

TEST_F(PluginFeedUnitTest, CollisionRaisesAnAccidentOnlyInRuledJobsOutsideTheHold) {
  struct Case {
    std::int32_t jobKind;
    bool holdRunning;
    bool raised;
  };
  // Job kind 6 without the hold raises; the same kind during the hold does not, and neither does
  // kind 5.
  for (const Case c : {Case{6, false, true}, Case{6, true, false}, Case{5, false, false}}) {
    LiveValueStore freshStore;
    AccidentSignals signals;
    JobControls controls;
    controls.jobKind = c.jobKind;
    signals.afterAccidentHoldRunning = c.holdRunning;
    PluginFeed freshFeed(freshStore, signals, controls);
    // Each case needs its own 60 clock lines, since the warm-up belongs to the feed made for that
    // case.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(freshFeed.storeLine(pluginLine({{17, "5"}})));

    ASSERT_TRUE(freshFeed.storeLine(pluginLine({{17, "5"}, {21, "4"}})));
    EXPECT_EQ(signals.accidentDetected.load(), c.raised) << "job kind " << c.jobKind;

    // The collision is used up either way: the same speed again is no new one.
    signals.accidentDetected = false;
    // Hold and job kind now allow an accident, so only the remembered speed of 4 can keep the flag
    // down.
    signals.afterAccidentHoldRunning = false;
    controls.jobKind = 6;
    ASSERT_TRUE(freshFeed.storeLine(pluginLine({{17, "5"}, {21, "4"}})));
    EXPECT_FALSE(signals.accidentDetected);
  }
}

TEST_F(PluginFeedUnitTest, LinesWithoutAClockDoNotWarmUp) {
  jobControls.jobKind = 6;
  // Field 17 is empty in all 100 lines. If they counted, the warm-up would end after 60 and the
  // speed of 1 would raise an accident.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(feed.storeLine(pluginLine({{21, "1"}})));
  EXPECT_FALSE(accident.accidentDetected);
}

TEST(CollisionWatchTest, SpeedThatIsNotANumberIsNoChange) {
  CollisionWatch watch;
  for (int i = 0; i < 60; ++i) ASSERT_FALSE(watch.isNewCollision(true, 1.0));
  // NaN compares unequal to any number, itself included, so a plain test for a changed speed would
  // report a collision here.
  EXPECT_FALSE(watch.isNewCollision(true, std::numeric_limits<double>::quiet_NaN()));
  // Still new: neither the 60 warm-up calls with 1.0 nor the NaN may have been remembered as the
  // last speed.
  EXPECT_TRUE(watch.isNewCollision(true, 1.0));
  EXPECT_FALSE(watch.isNewCollision(false, 1.0));
  // A fall to 0.0 is a change like any other, and once the warm-up is over a false first argument
  // no longer holds it back.
  EXPECT_TRUE(watch.isNewCollision(false, 0.0));
}

TEST(FieldListTest, SplitsOnFiveHashes) {
  struct Case {
    std::string line;
    std::vector<std::string_view> fields;
  };
  // The scan goes from left to right: of six hashes the first five separate and the sixth opens
  // the next field, giving "a" and "#b". Four hashes are plain text, and ten enclose an empty
  // field.
  const Case cases[] = {
      {"", {""}},
      {"abc", {"abc"}},
      {"a#####b", {"a", "b"}},
      {"a#####", {"a", ""}},
      {"#####", {"", ""}},
      {"a####b", {"a####b"}},
      {"a######b", {"a", "#b"}},
      {"a##########b", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitFields(c.line), c.fields) << c.line;
}

}  // namespace
}  // namespace kandrel::testing
