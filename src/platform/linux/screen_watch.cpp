// Linux backend of the screen watch: X11 knows no exclusive full screen; the window manager names
// the window in front in the root window's _NET_ACTIVE_WINDOW, watched over a connection of its
// own; a restack puts a window on top.
#include "platform/screen_watch.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <thread>

#include "platform/linux/x_keyboard.h"
#include "platform/thread_name.h"
#include "platform/linux/x_server.h"

namespace kandrel::platform {
namespace {

// The watch of one root window's active window, from its start to its destruction.
class ActiveWindowWatch {
 public:
  explicit ActiveWindowWatch(std::function<void()> onForeground)
      : onForeground_(std::move(onForeground)) {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) return;
    const std::optional<xcb_window_t> root = defaultRootWindow(connection_, screenNumber);
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    if (!root || wake_ < 0) return;
    root_ = *root;
    activeWindowAtom_ = atomNamed(connection_, "_NET_ACTIVE_WINDOW");
    // Other clients' property changes of the root window reach this connection too.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
    // A round trip: once the watch has started, no change goes unseen.
    owned(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    watcher_ = std::thread([this] { watch(); });
  }
  ActiveWindowWatch(const ActiveWindowWatch&) = delete;
  ActiveWindowWatch& operator=(const ActiveWindowWatch&) = delete;
  ~ActiveWindowWatch() {
    if (watcher_.joinable()) {
      const std::uint64_t one = 1;
      [[maybe_unused]] const ssize_t written = ::write(wake_, &one, sizeof one);
      watcher_.join();
    }
    if (wake_ >= 0) ::close(wake_);
    xcb_disconnect(connection_);
  }

 private:
  void watch() {
    nameCurrentThread("screen watch");
    takeEventsUntilWoken(connection_, wake_,
                         [this](const xcb_generic_event_t& event) { take(event); });
  }

  void take(const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return;
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    if (change.window == root_ && change.atom == activeWindowAtom_) onForeground_();
  }

  std::function<void()> onForeground_;
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = XCB_WINDOW_NONE;
  xcb_atom_t activeWindowAtom_ = XCB_ATOM_NONE;
  int wake_ = -1;
  std::thread watcher_;
};

class X11ScreenWatch final : public ScreenWatch {
 public:
  X11ScreenWatch() : connection_(xcb_connect(nullptr, nullptr)) {}
  X11ScreenWatch(const X11ScreenWatch&) = delete;
  X11ScreenWatch& operator=(const X11ScreenWatch&) = delete;
  ~X11ScreenWatch() override {
    watch_.reset();
    xcb_disconnect(connection_);
  }

  bool exclusiveFullScreen() override { return false; }

  void watchForeground(std::function<void()> onForeground) override {
    watch_.reset();
    watch_ = std::make_unique<ActiveWindowWatch>(std::move(onForeground));
  }

  void stopWatchingForeground() override { watch_.reset(); }

  void putOnTop(NativeWindow window) override {
    if (xcb_connection_has_error(connection_)) return;
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    // Checked, so the restack is done when this returns (a window gone meanwhile is no matter).
    owned(xcb_request_check(
        connection_, xcb_configure_window_checked(connection_, static_cast<xcb_window_t>(window),
                                                  XCB_CONFIG_WINDOW_STACK_MODE, &above)));
  }

  std::optional<DesktopRect> simulatorWindow() override { return std::nullopt; }

 private:
  xcb_connection_t* connection_;
  std::unique_ptr<ActiveWindowWatch> watch_;
};

}  // namespace

std::unique_ptr<ScreenWatch> makeSystemScreenWatch() { return std::make_unique<X11ScreenWatch>(); }

}  // namespace kandrel::platform
