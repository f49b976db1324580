/*
 * Decides which browsers may use the cockpit: a right code earns a random token, which knows()
 * later recognises. Wrong codes feed two brakes, one per address that ends with time and one per
 * code that ends only with a new code. tokens_ keeps the order of pairing and browsers_ the
 * details under the same tokens, so the two must change together. The lock is not recursive: the
 * private helpers leave locking to their callers and must not call the public methods that lock.
 */
#include "cockpit/pairing_book.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <random>

namespace kandrel {
namespace {

constexpr std::chrono::minutes kTryWindow{1};
constexpr std::size_t kTokenBytes = 16;

}  // namespace

PairingBook::PairingBook(RandomBytes randomBytes) : randomBytes_(std::move(randomBytes)) {
  code_ = randomCode();
}

void PairingBook::systemRandomBytes(std::uint8_t* bytes, std::size_t count) {
  std::random_device device;
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(device());
}

PairingBook::Pairing PairingBook::pair(std::string_view address, std::string_view code,
                                       Clock::time_point now, std::string_view heldToken) {
  std::scoped_lock guard(lock_);
  // Runs first, so that a hold-back that has just ended does not refuse this try.
  forgetOldTries(now);
  // A pause or a hold-back refuses even the right code, and such a try is not added to either
  // count.
  if (wrongForCode_ >= kWrongCodesPerCode) return {Outcome::paused, {}};
  if (heldBackUntil_.contains(address)) return {Outcome::tooManyTries, {}};
  if (code != code_) return refuse(address, now);
  // An empty heldToken matches nothing, since the stored tokens are 32 digits long, and so leads
  // to a new pairing.
  if (std::find(tokens_.begin(), tokens_.end(), heldToken) != tokens_.end()) {
    return {Outcome::paired, std::string(heldToken)};
  }
  return {Outcome::paired, addToken(address)};
}

std::string PairingBook::admit(std::string_view address) {
  std::scoped_lock guard(lock_);
  return addToken(address);
}

std::string PairingBook::addToken(std::string_view address) {
  const auto ofAddress = [&](const std::string& token) {
    return browsers_.at(token).address == address;
  };
  // The address's own share is checked first, so an address with 4 pairings gives up its own
  // oldest even when the book is full. One drop is enough in both cases, which keeps the book at
  // 64 tokens at most.
  if (static_cast<std::size_t>(std::count_if(tokens_.begin(), tokens_.end(), ofAddress)) >=
      kMaxTokensPerAddress) {
    dropToken(std::find_if(tokens_.begin(), tokens_.end(), ofAddress));
  } else if (tokens_.size() >= kMaxTokens) {
    dropToken(tokens_.begin());
  }
  tokens_.push_back(randomToken(randomBytes_));
  const auto wallNow = std::chrono::system_clock::now();
  // Numbers count up and are not given out again, so forget() with a number from an older list
  // cannot hit a newer browser.
  browsers_[tokens_.back()] = {++lastNumber_, std::string(address), wallNow, wallNow};
  return tokens_.back();
}

void PairingBook::dropToken(std::deque<std::string>::iterator token) {
  // The map entry goes first: erasing from tokens_ destroys the string that `token` points to.
  browsers_.erase(*token);
  tokens_.erase(token);
}

PairingBook::Pairing PairingBook::refuse(std::string_view address, Clock::time_point now) {
  auto tries = wrongTries_.find(address);
  // The 0 is the length of the new deque, so the address starts without tries.
  if (tries == wrongTries_.end()) tries = wrongTries_.emplace(std::string(address), 0).first;
  tries->second.push_back(now);
  ++wrongForCode_;
  // Wrong codes at 0, 10, 20, 30 and 40 s make the size 5 at 40 s and hold the address until 100
  // s. By then the last of them has aged out too, so the count starts afresh and does not pass 5,
  // and the test for equality is enough.
  const bool lockedOut = tries->second.size() == static_cast<std::size_t>(kWrongCodesPerMinute);
  // The minute counts from this last wrong code, not from the first of the five.
  if (lockedOut) heldBackUntil_.insert_or_assign(std::string(address), now + kTryWindow);
  return {Outcome::wrongCode, {}, lockedOut, wrongForCode_ == kWrongCodesPerCode};
}

bool PairingBook::knows(std::string_view token) const {
  std::scoped_lock guard(lock_);
  const auto browser = browsers_.find(token);
  if (token.empty() || browser == browsers_.end()) return false;
  browser->second.lastSeen = std::chrono::system_clock::now();
  return true;
}

std::string PairingBook::code() const {
  std::scoped_lock guard(lock_);
  return code_;
}

bool PairingBook::paused() const {
  std::scoped_lock guard(lock_);
  return wrongForCode_ >= kWrongCodesPerCode;
}

void PairingBook::makeNewCode() {
  std::scoped_lock guard(lock_);
  replaceCode();
}

void PairingBook::forgetDevices() {
  std::scoped_lock guard(lock_);
  tokens_.clear();
  browsers_.clear();
  // A device forgotten could pair again at once with the code it saw.
  replaceCode();
}

void PairingBook::replaceCode() {
  std::string fresh = randomCode();
  // A million codes: a repeat is rare, but a driver who asked for a new code should see one.
  for (int tries = 0; tries < 8 && fresh == code_; ++tries) fresh = randomCode();
  code_ = std::move(fresh);
  // Ends a pause, but the tries and hold-backs of single addresses stay: an address held back
  // still waits out its minute.
  wrongForCode_ = 0;
}

std::vector<PairingBook::PairedBrowser> PairingBook::pairedBrowsers() const {
  std::scoped_lock guard(lock_);
  std::vector<PairedBrowser> browsers;
  // at() throws for a token without an entry, so this relies on both containers being in step.
  for (const std::string& token : tokens_) browsers.push_back(browsers_.at(token));
  return browsers;
}

void PairingBook::forget(std::uint64_t number) {
  std::scoped_lock guard(lock_);
  const auto browser =
      std::find_if(browsers_.begin(), browsers_.end(),
                   [number](const auto& entry) { return entry.second.number == number; });
  if (browser == browsers_.end()) return;
  // The token is read from the map entry, so that entry must be erased last.
  std::erase(tokens_, browser->first);
  browsers_.erase(browser);
}

void PairingBook::forgetOldTries(Clock::time_point now) {
  for (auto it = wrongTries_.begin(); it != wrongTries_.end();) {
    std::deque<Clock::time_point>& times = it->second;
    while (!times.empty() && now - times.front() >= kTryWindow) times.pop_front();
    it = times.empty() ? wrongTries_.erase(it) : std::next(it);
  }
  std::erase_if(heldBackUntil_, [now](const auto& held) { return now >= held.second; });
}

std::string PairingBook::randomCode() const {
  std::string code;
  // A byte of 237 gives the digit 7, while 253 is drawn again. A source that only ever gave bytes
  // from 250 up would keep this loop running for good.
  while (code.size() < kCodeDigits) {
    std::uint8_t byte = 0;
    randomBytes_(&byte, 1);
    // 250 is the largest multiple of 10 below 256: rejecting the rest keeps the digits even.
    if (byte < 250) code.push_back(static_cast<char>('0' + byte % 10));
  }
  return code;
}

std::string PairingBook::randomToken(const RandomBytes& randomBytes) {
  std::array<std::uint8_t, kTokenBytes> bytes{};
  randomBytes(bytes.data(), bytes.size());
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string token;
  for (const std::uint8_t byte : bytes) {
    // The high half comes first, so the byte 0x3f becomes "3f".
    token.push_back(kHex[byte >> 4]);
    token.push_back(kHex[byte & 0xF]);
  }
  return token;
}

}  // namespace kandrel
