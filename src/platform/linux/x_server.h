#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// What the X backends ask of the X server over a connection of their own.
namespace kandrel::platform {

// The root window of the connection's default screen, nullopt when it names none.
std::optional<xcb_window_t> defaultRootWindow(xcb_connection_t* connection, int screenNumber);

xcb_atom_t atomNamed(xcb_connection_t* connection, std::string_view name);

// One 32-bit value of a window's property, if the window has it.
std::optional<std::uint32_t> propertyValue(xcb_connection_t* connection, xcb_window_t window,
                                           xcb_atom_t property, xcb_atom_t type);

// A watching thread's loop: hands every event of the connection to take, until the connection
// fails or the file descriptor wake becomes readable (another thread's way to end it).
void takeEventsUntilWoken(xcb_connection_t* connection, int wake,
                          const std::function<void(const xcb_generic_event_t&)>& take);

}  // namespace kandrel::platform
