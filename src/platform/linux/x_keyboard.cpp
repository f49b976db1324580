/*
 * Looks up a keycode by fetching the server's whole keyboard mapping, waiting for the reply, and
 * scanning it; the lowest matching keycode wins.
 */
#include "platform/linux/x_keyboard.h"

namespace kandrel::platform {

std::optional<xcb_keycode_t> keycodeOf(xcb_connection_t* connection, xcb_keysym_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  const auto mapping = owned(xcb_get_keyboard_mapping_reply(
      connection,
      xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
      nullptr));
  if (!mapping) return std::nullopt;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int perKeycode = mapping->keysyms_per_keycode;
  // Symbols lie in rows, one per keycode: with min_keycode 8 and 7 symbols per row, index 30 gives
  // 8 + 4 = 12.
  for (int index = 0; index < count * perKeycode; ++index) {
    if (symbols[index] == keysym) {
      return static_cast<xcb_keycode_t>(setup->min_keycode + index / perKeycode);
    }
  }
  return std::nullopt;
}

}  // namespace kandrel::platform
