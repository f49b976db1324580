// The X11 backend of the screen watch on an X server of its own (Xvfb): the window manager's word
// on the active window, and the order of windows on the screen.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/linux/x_keyboard.h"
#include "platform/linux/x_server.h"
#include "platform/screen_watch.h"
#include "platform/xvfb_server.h"

namespace kandrel {
namespace {

using namespace std::chrono_literals;

class X11ScreenWatchTest : public testing::XvfbSuite {
 protected:
  void SetUp() override {
    connection_ = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection_), 0);
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }
  void TearDown() override { xcb_disconnect(connection_); }

  xcb_window_t mappedWindow() {
    const xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection_, window);
    sync();
    return window;
  }

  // As a window manager announces the window in front.
  void activate(xcb_window_t window) {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, root_,
                        platform::atomNamed(connection_, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 32,
                        1, &window);
    sync();
  }

  // The root's children from the bottom of the screen's order up.
  std::vector<xcb_window_t> stackingOrder() {
    const auto tree = platform::owned(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return {children, children + xcb_query_tree_children_length(tree.get())};
  }

  void sync() {
    platform::owned(
        xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }

  static bool reaches(const std::atomic<int>& count, int wanted) {
    const auto limit = std::chrono::steady_clock::now() + 5s;
    while (count.load() < wanted && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(5ms);
    }
    return count.load() >= wanted;
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
};

TEST_F(X11ScreenWatchTest, EveryWindowComingToTheFrontIsReportedUntilTheWatchEnds) {
  const auto screen = platform::makeSystemScreenWatch();
  std::atomic<int> changes{0};
  screen->watchForeground([&] { ++changes; });
  activate(mappedWindow());
  EXPECT_TRUE(reaches(changes, 1));
  activate(mappedWindow());
  EXPECT_TRUE(reaches(changes, 2));

  screen->stopWatchingForeground();
  activate(mappedWindow());
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(changes.load(), 2);
  // X11 knows no exclusive full screen, nor the simulator's window under Wine.
  EXPECT_FALSE(screen->exclusiveFullScreen());
  EXPECT_FALSE(screen->simulatorWindow());
}

TEST_F(X11ScreenWatchTest, PutOnTopRaisesTheWindowAboveTheOthers) {
  const xcb_window_t overlay = mappedWindow();
  const xcb_window_t other = mappedWindow();
  ASSERT_EQ(stackingOrder().back(), other);
  platform::makeSystemScreenWatch()->putOnTop(overlay);
  EXPECT_EQ(stackingOrder().back(), overlay);
}

}  // namespace
}  // namespace kandrel
