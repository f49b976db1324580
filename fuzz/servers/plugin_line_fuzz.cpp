// The plugin feed over any bytes: every reply has 56 fields, and nothing crashes.
#include <cstdlib>

#include "line_input.h"
#include "server/plugin_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kandrel;
  LiveValueStore store;
  AccidentSignals accident;
  JobControls jobControls;
  jobControls.jobKind = JobControls::kRuledJobKind;
  PluginFeed feed(store, accident, jobControls);

  for (const std::string& line : fuzzing::linesOf(data, size)) {
    store.set(slot::cmdTicket1, true);
    PluginExchange exchange(feed);
    const auto reply = exchange.answer(line);
    if (!reply || reply->size() != 331) std::abort();
    if (!exchange.afterReply(line)) break;  // the connection would close here
  }
  return 0;
}
