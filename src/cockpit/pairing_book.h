#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kandrel {

// Who may use the cockpit: the 6-digit pairing code shown to the driver and the session tokens of
// the browsers that typed it. Tokens live in memory only; when there are too many, the oldest
// pairing goes, and an address that holds its share of pairings gives up its own oldest, never
// another device's. Wrong codes are counted per address; the fifth within a minute holds that
// address back for a full minute, every try refused without looking at the code, so guessing gets
// nowhere. Many addresses together get a limited number of wrong codes per code: after that pairing
// pauses until the driver makes a new code. The user-interface thread and the network thread both
// use it.
class PairingBook {
 public:
  using Clock = std::chrono::steady_clock;
  // Fills the buffer with unpredictable bytes; tests pass a fixed sequence.
  using RandomBytes = std::function<void(std::uint8_t* bytes, std::size_t count)>;

  static constexpr int kWrongCodesPerMinute = 5;
  static constexpr int kWrongCodesPerCode = 20;
  static constexpr std::size_t kMaxTokens = 64;
  static constexpr std::size_t kMaxTokensPerAddress = 4;
  static constexpr std::size_t kCodeDigits = 6;

  explicit PairingBook(RandomBytes randomBytes = systemRandomBytes);

  enum class Outcome { paired, wrongCode, tooManyTries, paused };
  struct Pairing {
    Outcome outcome;
    std::string token;  // the session token when paired, else empty
    // This wrong code was the address's last in the minute, or the last for the code.
    bool lockedOut = false;
    bool pausedNow = false;
  };
  // `heldToken` is the token the browser already holds: with the right code it stays valid and
  // is given back, so opening the QR address again does not pair the browser a second time.
  Pairing pair(std::string_view address, std::string_view code, Clock::time_point now,
               std::string_view heldToken = {});

  // Pairs the browser at `address` without a code, as the driver allowed it to; its token.
  std::string admit(std::string_view address);

  // True for a token of a paired browser; notes that the browser was seen now.
  bool knows(std::string_view token) const;
  std::string code() const;
  // True after too many wrong codes from all addresses; a new code ends the pause.
  bool paused() const;
  // A new code; devices already paired stay paired.
  void makeNewCode();
  // Every paired device must pair again, with a new code.
  void forgetDevices();

  // A paired browser as the driver sees it; its token stays in the book.
  struct PairedBrowser {
    std::uint64_t number;  // names it for forget()
    std::string address;   // where it paired from
    std::chrono::system_clock::time_point since;
    std::chrono::system_clock::time_point lastSeen;
  };
  std::vector<PairedBrowser> pairedBrowsers() const;
  // That browser must pair again.
  void forget(std::uint64_t number);

  static void systemRandomBytes(std::uint8_t* bytes, std::size_t count);
  // 32 hexadecimal digits from the random bytes.
  static std::string randomToken(const RandomBytes& randomBytes = systemRandomBytes);

 private:
  // Drops the tries older than a minute, addresses left with none and hold-backs that ended. Call
  // with the lock held.
  void forgetOldTries(Clock::time_point now);
  Pairing refuse(std::string_view address, Clock::time_point now);
  // A new pairing's token, which makes room by dropping the address's oldest or the oldest of
  // all. With the lock held.
  std::string addToken(std::string_view address);
  void dropToken(std::deque<std::string>::iterator token);
  // A code other than the one shown, with the lock held.
  void replaceCode();
  std::string randomCode() const;

  const RandomBytes randomBytes_;
  mutable std::mutex lock_;
  std::string code_;
  int wrongForCode_ = 0;
  std::deque<std::string> tokens_;  // oldest pairing first
  // What the driver sees of each token's browser.
  mutable std::map<std::string, PairedBrowser, std::less<>> browsers_;
  std::uint64_t lastNumber_ = 0;
  std::map<std::string, std::deque<Clock::time_point>, std::less<>> wrongTries_;
  std::map<std::string, Clock::time_point, std::less<>> heldBackUntil_;
};

}  // namespace kandrel
