#pragma once

#include <cstdint>

namespace kandrel::e2e {

// The ports as the outside peers know them, written apart from the program's
// (common/service_ports.h) on purpose: a program that moved a port must fail these tests.

inline constexpr std::uint16_t kPluginPort = 4040;
inline constexpr std::uint16_t kToolPort = 4041;
inline constexpr std::uint16_t kRemotePort = 4042;
inline constexpr std::uint16_t kCockpitPort = 4043;

// Kandrel's ports are fixed; another program holding one would make every test fail obscurely.
// Throws std::runtime_error naming the port that is taken.
void requireFreePorts();

// Whether a connection to the port on 127.0.0.1 is taken.
bool accepts(std::uint16_t port);

// Another program listening on one of Kandrel's ports.
class PortHolder {
 public:
  explicit PortHolder(std::uint16_t port);
  PortHolder(const PortHolder&) = delete;
  PortHolder& operator=(const PortHolder&) = delete;
  ~PortHolder();
  bool listening() const { return listening_; }

 private:
  int socket_;
  bool listening_ = false;
};

}  // namespace kandrel::e2e
