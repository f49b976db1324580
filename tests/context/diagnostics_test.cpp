/*
 * Checks the text that diagnosticsText builds from an engine context and from the log files in its
 * program folder, and the masking that withoutSecrets does on a single string. The fixture
 * prepares the folder and the network interfaces first, since start() moves the interfaces into
 * the engine. Each engine test then changes the context or writes log files, asks for the text and
 * searches it for lines that must or must not be there.
 */
#include "context/diagnostics.h"

#include <gtest/gtest.h>

#include <string>

#include "context/engine_fixture.h"

namespace kandrel::testing {
namespace {

TEST(WithoutSecrets, BlanksCodesAndTokensAndKeepsTheRest) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // 654321 and 999999 are not the code passed in, so six digits standing alone are hidden by their
  // form. The seven digits of 1048576 and the five of 19045 stay, as do the short hex groups of
  // the IPv6 address.
  for (const Case& c : {
           Case{"code 123456 typed", "code [hidden] typed"},
           Case{"#code=654321&lang=deu", "#code=[hidden]&lang=deu"},
           Case{"old code 999999", "old code [hidden]"},
           Case{"x123456y", "x[hidden]y"},
           Case{"kandrel.token.0123456789abcdef0123456789ABCDEF", "kandrel.token.[hidden]"},
           Case{"/tour/00112233445566778899aabbccddeeff00/report", "/tour/[hidden]/report"},
           Case{"12:30:05.123 port 4043, 1048576 bytes, fe80::1c2b:3aff",
                "12:30:05.123 port 4043, 1048576 bytes, fe80::1c2b:3aff"},
           Case{"2027-01-04 Windows 10.0.19045", "2027-01-04 Windows 10.0.19045"},
       }) {
    EXPECT_EQ(withoutSecrets(c.text, "123456"), c.shown) << c.text;
  }
  // The code of the moment also inside a longer run of digits.
  EXPECT_EQ(withoutSecrets("ticket 91234567", "123456"), "ticket 9[hidden]7");
}

class DiagnosticsTest : public ::testing::Test, protected EngineFixture {
 protected:
  void SetUp() override {
    // The VPN comes first, so the cockpit address expected later cannot come from simply taking
    // the first entry.
    interfaces =
        std::make_unique<platform::FakeNetworkInterfaces>(std::vector<platform::InterfaceAddress>{
            {.address = "10.8.0.2", .adapter = "VPN", .up = true},
            {.address = "192.168.1.20", .adapter = "Ethernet", .up = true}});
    folder.write("Omsi.exe", "MZ");
  }
};

TEST_F(DiagnosticsTest, TellsWhatAHelperAsksFor) {
  EngineContext& context = start();
  context.cockpitAddresses.choose({"192.168.1.20", "Ethernet"});
  context.cockpitPort = 4043;
  // Only 4042 is entered as failed; 4040 and 4043 are not in the list and so must read as
  // listening.
  context.unservedPorts = {
      {PortRole::remoteDisplay, 4042, {PortFailure::Kind::addressInUse, "address already in use"}}};
  const std::string text = diagnosticsText(context);
  for (const char* expected : {
           "Kandrel: " KANDREL_VERSION "\n",
           "System: Test system 1.0\n",
           "Wine: 9.0\n",
           "Program folder writable: yes\n",
           "OMSI.exe: in the program folder, file version 2.3.4.0\n",
           "Simulator: not looked for yet\n",
           "  4040 simulator plugin: listening\n",
           "  4042 remote display: not listening (address already in use)\n",
           "  4043 browser cockpit: listening\n",
           "Cockpit address: http://192.168.1.20:4043/ (Ethernet)\n",
           "Addresses of this computer: 10.8.0.2 (VPN), 192.168.1.20 (Ethernet)\n",
       }) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "in:\n" << text;
  }
}

// The older lines come from the log's previous file while the current one holds fewer.
TEST_F(DiagnosticsTest, EndsWithTheLastLinesOfTheLog) {
  std::string older;
  for (int i = 1; i <= 150; ++i) older += "line " + std::to_string(i) + "\r\n";
  std::string current;
  for (int i = 151; i <= 250; ++i) current += "line " + std::to_string(i) + "\r\n";
  folder.write("kandrel.log.1", older);
  folder.write("kandrel.log", current);
  const std::string text = diagnosticsText(start());
  // Without the heading, find gives npos and substr throws, which fails the test as well.
  const std::string tail = text.substr(text.find("Last 200 lines of kandrel.log:\n"));
  EXPECT_EQ(tail.find("line 50\n"), std::string::npos);
  EXPECT_NE(tail.find("\nline 51\n"), std::string::npos);
  EXPECT_TRUE(tail.ends_with("line 249\nline 250\n")) << tail;
  EXPECT_EQ(tail.find('\r'), std::string::npos);
}

TEST_F(DiagnosticsTest, HoldsNoPairingCodeOrTokenNotEvenFromTheLog) {
  EngineContext& context = start();
  const std::string code = context.cockpitPairing.code();
  const std::string token = context.cockpitPairing.admit("192.168.1.50");
  // Written after start(), because the code and the token come from the running engine. The
  // fixture's own log is kept in memory, so the test supplies the file itself.
  folder.write("kandrel.log",
               "2027-01-04 21:00:00.000 Kandrel started\r\n"
               "2027-01-04 21:00:01.000 a helper's line with " +
                   code + " and " + token + "\r\n");
  const std::string text = diagnosticsText(context);
  EXPECT_EQ(text.find(code), std::string::npos) << text;
  EXPECT_EQ(text.find(token), std::string::npos) << text;
  // Proves that the log was taken in; without it the two checks above would also pass on a text
  // with no log lines.
  EXPECT_NE(text.find("Kandrel started"), std::string::npos);
}

}  // namespace
}  // namespace kandrel::testing
