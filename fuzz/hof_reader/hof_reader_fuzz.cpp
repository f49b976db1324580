// Any bytes as a Hof file: decoded as the reader decodes files, then scanned. The scan must end
// without a fault of memory or arithmetic, whatever sections run past the end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "ibis/hof_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<kandrel::DestinationCodeRow> destinationRows;
  std::vector<kandrel::TripRow> tripRows;
  kandrel::scanHofLines(kandrel::decodeTextLines(bytes), destinationRows, tripRows);
  return 0;
}
