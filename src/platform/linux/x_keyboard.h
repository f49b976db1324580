#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

// What the key grab needs to know of the X server's keyboard (and what its tests use to press
// keys there).
namespace kandrel::platform {

// xcb hands out replies and errors to be freed by the caller.
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPointer<Reply> owned(Reply* reply) {
  return {reply, &std::free};
}

// The keyboard's keycode that carries the symbol (on any of its levels), if one does.
std::optional<xcb_keycode_t> keycodeOf(xcb_connection_t* connection, xcb_keysym_t keysym);

}  // namespace kandrel::platform
