#include "cockpit/pairing_book.h"

#include <array>
#include <iterator>
#include <random>

namespace kandrel {
namespace {

constexpr std::chrono::minutes kTryWindow{1};
constexpr std::size_t kTokenBytes = 16;
// Above this many tokens the oldest pairings are not worth keeping; a browser simply pairs again.
constexpr std::size_t kMaxTokens = 64;

}  // namespace

PairingBook::PairingBook(RandomBytes randomBytes) : randomBytes_(std::move(randomBytes)) {
  code_ = randomCode();
}

void PairingBook::systemRandomBytes(std::uint8_t* bytes, std::size_t count) {
  std::random_device device;
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(device());
}

PairingBook::Pairing PairingBook::pair(std::string_view address, std::string_view code,
                                       Clock::time_point now) {
  std::scoped_lock guard(lock_);
  forgetOldTries(now);
  auto tries = wrongTries_.find(address);
  if (tries != wrongTries_.end() &&
      tries->second.size() >= static_cast<std::size_t>(kWrongCodesPerMinute)) {
    return {Outcome::tooManyTries, {}};
  }
  if (code != code_) {
    if (tries == wrongTries_.end()) tries = wrongTries_.emplace(std::string(address), 0).first;
    tries->second.push_back(now);
    return {Outcome::wrongCode, {}};
  }
  if (tokens_.size() >= kMaxTokens) tokens_.clear();
  std::string token = randomToken();
  tokens_.insert(token);
  return {Outcome::paired, std::move(token)};
}

bool PairingBook::knows(std::string_view token) const {
  std::scoped_lock guard(lock_);
  return tokens_.find(token) != tokens_.end();
}

std::string PairingBook::code() const {
  std::scoped_lock guard(lock_);
  return code_;
}

void PairingBook::makeNewCode() {
  std::string fresh = randomCode();
  std::scoped_lock guard(lock_);
  code_ = std::move(fresh);
}

void PairingBook::forgetDevices() {
  std::scoped_lock guard(lock_);
  tokens_.clear();
}

void PairingBook::forgetOldTries(Clock::time_point now) {
  for (auto it = wrongTries_.begin(); it != wrongTries_.end();) {
    std::deque<Clock::time_point>& times = it->second;
    while (!times.empty() && now - times.front() >= kTryWindow) times.pop_front();
    it = times.empty() ? wrongTries_.erase(it) : std::next(it);
  }
}

std::string PairingBook::randomCode() const {
  std::string code;
  while (code.size() < kCodeDigits) {
    std::uint8_t byte = 0;
    randomBytes_(&byte, 1);
    // 250 is the largest multiple of 10 below 256: rejecting the rest keeps the digits even.
    if (byte < 250) code.push_back(static_cast<char>('0' + byte % 10));
  }
  return code;
}

std::string PairingBook::randomToken() const {
  std::array<std::uint8_t, kTokenBytes> bytes{};
  randomBytes_(bytes.data(), bytes.size());
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string token;
  for (const std::uint8_t byte : bytes) {
    token.push_back(kHex[byte >> 4]);
    token.push_back(kHex[byte & 0xF]);
  }
  return token;
}

}  // namespace kandrel
