#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace kandrel {

// Who may use the cockpit: the 6-digit pairing code shown to the driver and the session tokens of
// the browsers that typed it. Tokens live in memory only. Wrong codes are counted per address; a
// sixth within a minute, and every try after it in that minute, is refused without looking at the
// code, so guessing gets nowhere. The user-interface thread and the network thread both use it.
class PairingBook {
 public:
  using Clock = std::chrono::steady_clock;
  // Fills the buffer with unpredictable bytes; tests pass a fixed sequence.
  using RandomBytes = std::function<void(std::uint8_t* bytes, std::size_t count)>;

  static constexpr int kWrongCodesPerMinute = 5;
  static constexpr std::size_t kCodeDigits = 6;

  explicit PairingBook(RandomBytes randomBytes = systemRandomBytes);

  enum class Outcome { paired, wrongCode, tooManyTries };
  struct Pairing {
    Outcome outcome;
    std::string token;  // the new session token when paired, else empty
  };
  Pairing pair(std::string_view address, std::string_view code, Clock::time_point now);

  bool knows(std::string_view token) const;
  std::string code() const;
  // A new code; devices already paired stay paired.
  void makeNewCode();
  // Every paired device must pair again; the code stays.
  void forgetDevices();

  static void systemRandomBytes(std::uint8_t* bytes, std::size_t count);

 private:
  // Drops the tries older than a minute, and addresses left with none. Call with the lock held.
  void forgetOldTries(Clock::time_point now);
  std::string randomCode() const;
  std::string randomToken() const;

  const RandomBytes randomBytes_;
  mutable std::mutex lock_;
  std::string code_;
  std::set<std::string, std::less<>> tokens_;
  std::map<std::string, std::deque<Clock::time_point>, std::less<>> wrongTries_;
};

}  // namespace kandrel
