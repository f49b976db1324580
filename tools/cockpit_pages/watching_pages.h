#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace kandrel::tools {

// Paired cockpit pages without a browser: pairs once with the code, opens that many WebSockets
// with the token and reads every push on a thread of its own, as open pages do. Throws
// std::runtime_error when pairing or an upgrade is refused.
class WatchingPages {
 public:
  WatchingPages(std::uint16_t port, const std::string& code, int pages);
  ~WatchingPages();
  WatchingPages(const WatchingPages&) = delete;
  WatchingPages& operator=(const WatchingPages&) = delete;

  long messages() const { return messages_.load(); }
  long bytes() const { return bytes_.load(); }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::atomic<long> messages_{0};
  std::atomic<long> bytes_{0};
};

}  // namespace kandrel::tools
