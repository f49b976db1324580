#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/user_interface.h"
#include "server/line_exchange.h"
#include "store/live_value_store.h"

namespace kandrel {

// Answers the remote display device: reads live values, raises one-shot commands for the plugin's
// next reply, and hands "ibisCodes" to the user interface. Commands match whole lines exactly; an
// unknown line gets no reply. Keeps no state of its own, so one instance serves every connection.
class RemoteDisplay final : public LineExchange {
 public:
  // `ibisCodesAction` runs on the user-interface thread: it shows or hides the IBIS code list.
  RemoteDisplay(LiveValueStore& store, UserInterface& userInterface,
                std::function<void()> ibisCodesAction);

  std::optional<std::string> answer(std::string_view command) override;

 private:
  std::optional<std::string> answerOrThrow(std::string_view command);
  // Nothing when the stop request is not a whole number (before the plugin's first line, say).
  std::optional<std::string> mainDisplaySummary() const;

  LiveValueStore& store_;
  UserInterface& userInterface_;
  const std::function<void()> ibisCodesAction_;
};

}  // namespace kandrel
