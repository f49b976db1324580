/*
 * Follows a port that cannot be had from the failed bind to the message a driver reads. The first
 * two tests occupy a port, then check the host's list of unserved ports and talk to the ports
 * still open over real connections. The last two need no server: one holds a report back while the
 * language changes, the other turns error codes into reasons.
 */
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/system/system_error.hpp>

#include "support/temp_folder.h"
#include "i18n/language.h"
#include "server/port_failure.h"
#include "server/server_fixture.h"

namespace kandrel::testing {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

using ServerPortsTest = ServerFixture;

// Another program listening on a port on every interface, as anything on the machine may.
class PortHolder {
 public:
  // Port 0 lets the system pick a free port, which port() reads back from the bound socket. The
  // constructor also listens, and throws when it cannot.
  PortHolder() : acceptor_(io_, tcp::endpoint(asio::ip::address_v4::any(), 0)) {}
  std::uint16_t port() const { return acceptor_.local_endpoint().port(); }

 private:
  // Must stay above acceptor_: members are built in this order and destroyed in reverse, and the
  // acceptor needs a live io_context throughout.
  asio::io_context io_;
  tcp::acceptor acceptor_;
};

TEST_F(ServerPortsTest, TakenPortCostsOnlyItsOwnService) {
  struct Case {
    PortRole taken;
    ServerPorts ports;
  };
  PortHolder holder;
  // Ports stand in the order plugin, tool, remote. A 0 asks for a free port, so in each case just
  // one service collides with the holder.
  const Case cases[] = {
      {PortRole::remoteDisplay, {0, 0, holder.port()}},
      {PortRole::toolFeed, {0, holder.port(), 0}},
      {PortRole::pluginFeed, {holder.port(), 0, 0}},
  };
  host.reset();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.taken));
    ServerHost servers(context(), c.ports);

    ASSERT_EQ(servers.unservedPorts().size(), 1u);
    EXPECT_EQ(servers.unservedPorts()[0].role, c.taken);
    EXPECT_EQ(servers.unservedPorts()[0].port, holder.port());
    EXPECT_EQ(servers.unservedPorts()[0].failure.reason, "address already in use");

    // Indexed by the role's numeric value, so this order has to match PortRole's. If the two
    // drifted apart, the check would look at a port that is served.
    const std::uint16_t open[] = {servers.pluginPort(), servers.toolPort(), servers.remotePort()};
    EXPECT_EQ(open[static_cast<int>(c.taken)], 0);
    if (c.taken != PortRole::pluginFeed) {
      LineClient feed(servers.pluginPort());
      EXPECT_TRUE(feed.ask(pluginLine({{0, "47"}})));
      EXPECT_TRUE(eventually([&] { return store.get(slot::speed) == "47"; }));
    }
    if (c.taken != PortRole::toolFeed) {
      EXPECT_TRUE(LineClient(servers.toolPort()).ask("fahrerakte"));
    }
    if (c.taken != PortRole::remoteDisplay) {
      EXPECT_TRUE(LineClient(servers.remotePort()).ask("Passagiere"));
    }
    // The store outlives each case's host. A "47" left here would satisfy the next case's wait
    // before its own feed had delivered anything.
    store.set(slot::speed, "");
  }
}

// Whoever comes second, even asking for address reuse, gets no share of a port a server listens
// on: it would take connections meant for that server.
TEST_F(ServerPortsTest, SecondBindOfAListeningPortIsRefused) {
  for (const std::uint16_t port : {host->pluginPort(), host->toolPort()}) {
    asio::io_context io;
    tcp::acceptor intruder(io);
    intruder.open(tcp::v4());
    intruder.set_option(tcp::acceptor::reuse_address(true));
    boost::system::error_code error;
    intruder.bind(tcp::endpoint(asio::ip::address_v4::loopback(), port), error);
    EXPECT_TRUE(error) << "port " << port << " bound a second time";
  }

  // Asks for all three ports and gets none, yet construction must not throw, and the first host
  // must go on answering.
  ServerHost second(context(), {host->pluginPort(), host->toolPort(), host->remotePort()});
  EXPECT_EQ(second.unservedPorts().size(), 3u);
  EXPECT_TRUE(plugin().ask(pluginLine({})));
  EXPECT_TRUE(tool().ask("fahrerakte"));
  EXPECT_TRUE(remote().ask("Passagiere"));
}

// The text has to be composed inside the posted action: one composed during reportUnservedPort()
// would miss the "deu" that reaches the job file only afterwards.
TEST(UnservedPortReportTest, DriverIsToldInTheLanguageOfTheMomentItShows) {
  TempFolder folder;
  Language language(folder.path());
  FakeUserInterface ui{FakeUserInterface::Posting::held};
  reportUnservedPort(
      {PortRole::remoteDisplay, 4042, {PortFailure::Kind::addressInUse, "address already in use"}},
      language, ui);
  EXPECT_TRUE(ui.messages().empty()) << "shown before the start-up is done";
  ASSERT_EQ(ui.postedCount(), 1u);

  // The job's language is applied after the servers started, before the message shows.
  folder.write("auftragInfos.cfg", "hof\r\ndeu\r\n");
  struct NoCaptions : CaptionTarget {
    void setCaption(const Caption&, const std::string&) override {}
  } captions;
  language.applyLanguage(captions);
  ui.runPosted();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0],
            "KDL konnte Port 4042 nicht öffnen (Adresse bereits in Gebrauch: ein anderes Programm "
            "belegt ihn). Bis KDL neu gestartet wird, funktioniert die Fernanzeige (zweiter "
            "Bildschirm) nicht.");
}

// The failures a driver meets are named in plain words, whatever the system's message table
// holds; any other keeps the system's own words.
TEST(PortFailureTest, NamesTheReasonByItsPortableCondition) {
  namespace errc = boost::system::errc;
  // Its wording differs between systems, so the expected reason is taken from the code itself.
  const boost::system::error_code unreachable = errc::make_error_code(errc::network_unreachable);
  const struct {
    boost::system::error_code error;
    PortFailure::Kind kind;
    std::string reason;
  } cases[] = {
      {asio::error::address_in_use, PortFailure::Kind::addressInUse, "address already in use"},
      {errc::make_error_code(errc::address_in_use), PortFailure::Kind::addressInUse,
       "address already in use"},
      {asio::error::access_denied, PortFailure::Kind::accessDenied, "access denied"},
      {unreachable, PortFailure::Kind::other, unreachable.message()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error.message());
    // Address in use comes once as a system code and once as a generic one. Their numbers can
    // differ, as on Windows, so only a comparison by condition matches both.
    const PortFailure failure = portFailureOf(boost::system::system_error(c.error, "bind"));
    EXPECT_EQ(failure.kind, c.kind);
    EXPECT_EQ(failure.reason, c.reason);
  }
  // An exception without an error code keeps its own what() text as the reason.
  const PortFailure noCode = portFailureOf(std::runtime_error("no room"));
  EXPECT_EQ(noCode.kind, PortFailure::Kind::other);
  EXPECT_EQ(noCode.reason, "no room");
}

}  // namespace
}  // namespace kandrel::testing
