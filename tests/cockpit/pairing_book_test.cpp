#include "cockpit/pairing_book.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kandrel::testing {
namespace {

using namespace std::chrono_literals;
using Outcome = PairingBook::Outcome;

const PairingBook::Clock::time_point kStart{};

TEST(PairingBookTest, CodeIsSixDigitsAndTokensDiffer) {
  PairingBook book;
  const std::string code = book.code();
  ASSERT_EQ(code.size(), 6u);
  EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;

  const auto first = book.pair("10.0.0.2", code, kStart);
  const auto second = book.pair("10.0.0.3", code, kStart);
  ASSERT_EQ(first.outcome, Outcome::paired);
  ASSERT_EQ(second.outcome, Outcome::paired);
  EXPECT_EQ(first.token.size(), 32u);
  EXPECT_NE(first.token, second.token);
  EXPECT_TRUE(book.knows(first.token));
  EXPECT_FALSE(book.knows(""));
  EXPECT_FALSE(book.knows(code));
}

// The Cockpit window lists each paired browser and forgets one without the others.
TEST(PairingBookTest, PairedBrowsersAreListedAndForgottenOneByOne) {
  PairingBook book;
  const auto before = std::chrono::system_clock::now();
  const auto phone = book.pair("10.0.0.2", book.code(), kStart);
  const auto tablet = book.pair("10.0.0.3", book.code(), kStart);
  auto browsers = book.pairedBrowsers();
  ASSERT_EQ(browsers.size(), 2u);
  EXPECT_EQ(browsers[0].address, "10.0.0.2");
  EXPECT_EQ(browsers[1].address, "10.0.0.3");
  EXPECT_GE(browsers[0].since, before);
  EXPECT_NE(browsers[0].number, browsers[1].number);

  ASSERT_TRUE(book.knows(tablet.token));
  EXPECT_GE(book.pairedBrowsers()[1].lastSeen, browsers[1].since);
  book.forget(browsers[0].number);
  EXPECT_FALSE(book.knows(phone.token));
  EXPECT_TRUE(book.knows(tablet.token));
  browsers = book.pairedBrowsers();
  ASSERT_EQ(browsers.size(), 1u);
  EXPECT_EQ(browsers[0].address, "10.0.0.3");
}

// A book whose code is "123456".
PairingBook bookWithCode123456() {
  return PairingBook([next = std::uint8_t{1}](std::uint8_t* out, std::size_t count) mutable {
    for (std::size_t i = 0; i < count; ++i) out[i] = next++;
  });
}

// The driver's rule: five wrong codes a minute from one address, and the sixth try is refused.
TEST(PairingBookTest, SixthTryOfAMinuteIsRefusedEvenWithTheRightCode) {
  PairingBook book = bookWithCode123456();
  ASSERT_EQ(book.code(), "123456");
  // Empty, short, long, with a letter, with a blank: none pairs, each counts.
  const char* const wrongCodes[] = {"", "12345", "1234567", "12345a", " 123456"};
  auto at = kStart;
  for (const char* code : wrongCodes) {
    EXPECT_EQ(book.pair("10.0.0.2", code, at).outcome, Outcome::wrongCode) << '"' << code << '"';
    at += 1s;
  }
  EXPECT_EQ(book.pair("10.0.0.2", "123456", kStart + 10s).outcome, Outcome::tooManyTries);
  // Another address is not held back; this one is, for a minute from its fifth wrong code.
  EXPECT_EQ(book.pair("10.0.0.3", "123456", kStart + 10s).outcome, Outcome::paired);
  EXPECT_EQ(book.pair("10.0.0.2", "123456", kStart + 4s + 60s).outcome, Outcome::paired);
}

// However the five wrong codes are spread over the minute, the device is held back for a full
// minute from the fifth.
TEST(PairingBookTest, FifthWrongCodeHoldsTheDeviceBackForAFullMinute) {
  struct Case {
    const char* what;
    std::chrono::milliseconds gap;  // between one wrong code and the next
  };
  for (const Case& c :
       {Case{"at once", 0s}, Case{"over 20 s", 5s}, Case{"over 50 s", 12s + 500ms}}) {
    PairingBook book = bookWithCode123456();
    auto at = kStart;
    for (int i = 0; i < 5; ++i, at += c.gap) {
      ASSERT_EQ(book.pair("10.0.0.2", "000000", at).outcome, Outcome::wrongCode) << c.what;
    }
    const auto fifth = at - c.gap;
    EXPECT_EQ(book.pair("10.0.0.2", "123456", fifth + 11s).outcome, Outcome::tooManyTries)
        << c.what;
    EXPECT_EQ(book.pair("10.0.0.2", "123456", fifth + 59s).outcome, Outcome::tooManyTries)
        << c.what;
    EXPECT_EQ(book.pair("10.0.0.2", "123456", fifth + 60s).outcome, Outcome::paired) << c.what;
  }
}

TEST(PairingBookTest, NewCodeKeepsDevicesAndForgettingDropsThem) {
  PairingBook book;
  const std::string oldCode = book.code();
  const std::string token = book.pair("10.0.0.2", oldCode, kStart).token;

  std::set<std::string> codes{oldCode};
  for (int i = 0; i < 5; ++i) {
    book.makeNewCode();
    codes.insert(book.code());
  }
  EXPECT_GT(codes.size(), 1u);
  EXPECT_TRUE(book.knows(token));
  if (book.code() != oldCode) {
    EXPECT_EQ(book.pair("10.0.0.2", oldCode, kStart).outcome, Outcome::wrongCode);
  }

  const std::string codeSeen = book.code();
  book.forgetDevices();
  EXPECT_FALSE(book.knows(token));
  EXPECT_NE(book.code(), codeSeen) << "the device forgotten cannot pair again with it";
  EXPECT_EQ(book.pair("10.0.0.2", codeSeen, kStart).outcome, Outcome::wrongCode);
}

TEST(PairingBookTest, FullStoreDropsTheOldestPairingOnly) {
  PairingBook book;
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i <= PairingBook::kMaxTokens; ++i) {
    tokens.push_back(book.pair("10.0.1." + std::to_string(i), book.code(), kStart).token);
  }
  EXPECT_FALSE(book.knows(tokens.front()));
  for (std::size_t i = 1; i < tokens.size(); ++i) EXPECT_TRUE(book.knows(tokens[i])) << i;
}

// One device with the code pairs 64 times: it gives up its own pairings, never the phone's.
TEST(PairingBookTest, AnAddressThatHoldsItsShareReplacesItsOwnOldest) {
  PairingBook book;
  const std::string phone = book.pair("10.0.0.5", book.code(), kStart).token;
  std::vector<std::string> flood;
  for (int i = 0; i < 64; ++i) flood.push_back(book.pair("10.0.0.6", book.code(), kStart).token);
  EXPECT_TRUE(book.knows(phone));
  EXPECT_EQ(book.pairedBrowsers().size(), PairingBook::kMaxTokensPerAddress + 1);
  for (std::size_t i = 0; i < flood.size(); ++i) {
    EXPECT_EQ(book.knows(flood[i]), i + PairingBook::kMaxTokensPerAddress >= flood.size()) << i;
  }
}

TEST(PairingBookTest, HeldTokenIsGivenBackAndTakesNoNewPlace) {
  PairingBook book;
  const std::string first = book.pair("10.0.0.2", book.code(), kStart).token;
  for (std::size_t i = 0; i < 2 * PairingBook::kMaxTokens; ++i) {
    EXPECT_EQ(book.pair("10.0.0.2", book.code(), kStart, first).token, first);
  }
  const std::string second = book.pair("10.0.0.3", book.code(), kStart).token;
  EXPECT_TRUE(book.knows(first));
  EXPECT_TRUE(book.knows(second));
  // A token the book does not know earns a new one, and only with the right code.
  EXPECT_NE(book.pair("10.0.0.4", book.code(), kStart, "forged").token, "forged");
  EXPECT_EQ(book.pair("10.0.0.4", "", kStart, first).outcome, Outcome::wrongCode);
}

TEST(PairingBookTest, WrongCodesFromManyAddressesPausePairingUntilANewCode) {
  PairingBook book;
  const std::string wrong = book.code() == "000000" ? "111111" : "000000";
  int lockOuts = 0;
  bool pausedNow = false;
  // Twenty wrong codes, five from each of four addresses, pause pairing.
  for (int i = 0; i < 20; ++i) {
    const std::string address = "10.0.0." + std::to_string(i / 5);
    const auto attempt = book.pair(address, wrong, kStart);
    EXPECT_EQ(attempt.outcome, Outcome::wrongCode) << i;
    lockOuts += attempt.lockedOut ? 1 : 0;
    EXPECT_FALSE(pausedNow);
    pausedNow = attempt.pausedNow;
  }
  EXPECT_EQ(lockOuts, 4);
  EXPECT_TRUE(pausedNow);
  EXPECT_TRUE(book.paused());
  // Paused for every address and for hours, whatever the code.
  EXPECT_EQ(book.pair("10.0.1.1", book.code(), kStart + 5h).outcome, Outcome::paused);

  book.makeNewCode();
  EXPECT_FALSE(book.paused());
  EXPECT_EQ(book.pair("10.0.1.1", book.code(), kStart + 5h).outcome, Outcome::paired);
}

TEST(PairingBookTest, CodeDigitsComeFromTheRandomBytesWithoutBias) {
  // 250 to 255 would favour 0 to 5; they are skipped.
  std::vector<std::uint8_t> bytes{255, 250, 3, 14, 249, 25, 0, 99};
  std::size_t next = 0;
  PairingBook book([&](std::uint8_t* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = bytes[next++ % bytes.size()];
  });
  EXPECT_EQ(book.code(), "349509");
}

}  // namespace
}  // namespace kandrel::testing
