/*
 * Asks the X server for atoms and window properties in blocking round trips, where a missing reply
 * becomes an empty result, and runs an event loop that a second descriptor can end.
 */
#include "platform/linux/x_server.h"

#include <poll.h>

#include <array>
#include <cerrno>

#include "platform/linux/x_keyboard.h"

namespace kandrel::platform {

std::optional<xcb_window_t> defaultRootWindow(xcb_connection_t* connection, int screenNumber) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int skipped = 0; skipped < screenNumber && screens.rem > 0; ++skipped) {
    xcb_screen_next(&screens);
  }
  // With two screens, number 2 steps past both and leaves rem at 0, where there is no screen to
  // read.
  if (screens.rem == 0) return std::nullopt;
  return screens.data->root;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name) {
  const auto reply = owned(xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
      nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::optional<std::uint32_t> propertyValue(xcb_connection_t* connection, xcb_window_t window,
                                           xcb_atom_t property, xcb_atom_t type) {
  const auto reply = owned(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 1), nullptr));
  // A missing property comes back with format 0, and one of another type without value bytes; both
  // give nullopt.
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
    return std::nullopt;
  }
  return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

void takeEventsUntilWoken(xcb_connection_t* connection, int wake,
                          const std::function<void(const xcb_generic_event_t&)>& take) {
  std::array<pollfd, 2> waits{
      {{xcb_get_file_descriptor(connection), POLLIN, 0}, {wake, POLLIN, 0}}};
  // xcb may already hold events in its own queue, which poll on the descriptor cannot see, so the
  // queue is emptied before each sleep.
  while (true) {
    while (const auto event = owned(xcb_poll_for_event(connection))) take(*event);
    if (xcb_connection_has_error(connection)) return;
    if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) return;
    if (waits[1].revents != 0) return;
  }
}

}  // namespace kandrel::platform
