// The remote display over any bytes: replies are single lines, and nothing crashes.
#include <cstdlib>

#include "line_input.h"
#include "server/remote_display.h"

namespace {

class RunAtOnce final : public kandrel::UserInterface {
 public:
  void showModalMessage(const std::string&) override {}
  void post(std::function<void()> action) override { action(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kandrel;
  LiveValueStore store;
  RunAtOnce userInterface;
  RemoteDisplay remote(store, userInterface, [] {});

  const auto lines = fuzzing::linesOf(data, size);
  // The first line plays the plugin's stop request, so the summary is answered too.
  if (!lines.empty()) store.set(slot::stopRequest, lines.front());
  for (const std::string& line : lines) {
    const auto reply = remote.answer(line);
    if (reply && reply->find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
