#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kandrel {

// What one connection does with each line it reads. The connection sends the answer (with CR LF),
// then reports how sending went. An exception escaping these calls closes the connection.
class LineExchange {
 public:
  virtual ~LineExchange() = default;

  // The reply to `line` without its line end, or nullopt to send nothing.
  virtual std::optional<std::string> answer(std::string_view line) = 0;

  // After the reply to `line` went out (or, with no reply, right after answer). False closes the
  // connection.
  virtual bool afterReply(std::string_view /*line*/) { return true; }

  // Sending the reply failed; the connection closes after this.
  virtual void replyFailed() {}
};

}  // namespace kandrel
