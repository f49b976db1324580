// Windows backend of the screen watch: the shell's notification state, a foreground event hook
// on a thread of its own, SetWindowPos and the simulator's main window.
#include "platform/screen_watch.h"

#include <future>
#include <thread>

#include "platform/thread_name.h"
#include "platform/win32/windows_api.h"
// After windows.h:
#include <shellapi.h>

namespace kandrel::platform {
namespace {

// The hooks' callback carries no context of ours: the watch that runs on this thread, and the
// top-level window in front as it last told.
thread_local const std::function<void()>* foregroundCallback = nullptr;
thread_local HWND windowInFront = nullptr;

// Windows reports the foreground window; Wine (8.0) does not, but reports the window that gets
// the keyboard, which is the foreground window's or one inside it.
void CALLBACK onForegroundEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG, LONG, DWORD, DWORD) {
  if (foregroundCallback == nullptr || window == nullptr) return;
  const HWND topLevel = event == EVENT_OBJECT_FOCUS ? GetAncestor(window, GA_ROOT) : window;
  if (topLevel == windowInFront) return;
  windowInFront = topLevel;
  (*foregroundCallback)();
}

// The hook, held by its thread from SetWinEventHook to WM_QUIT.
class ForegroundHookThread {
 public:
  explicit ForegroundHookThread(std::function<void()> onForeground) {
    std::promise<void> started;
    std::future<void> ready = started.get_future();
    thread_ = std::thread([this, onForeground = std::move(onForeground),
                           started = std::move(started)]() mutable {
      nameCurrentThread("screen watch");
      MSG message;
      // The thread's message queue exists from here on, so the destructor can post to it.
      PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
      threadId_ = GetCurrentThreadId();
      foregroundCallback = &onForeground;
      const HWINEVENTHOOK foreground =
          SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                          onForegroundEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
      const HWINEVENTHOOK focus = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
                                                  onForegroundEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
      started.set_value();
      while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
      for (const HWINEVENTHOOK hook : {foreground, focus}) {
        if (hook != nullptr) UnhookWinEvent(hook);
      }
      foregroundCallback = nullptr;
    });
    ready.wait();
  }
  ForegroundHookThread(const ForegroundHookThread&) = delete;
  ForegroundHookThread& operator=(const ForegroundHookThread&) = delete;
  ~ForegroundHookThread() {
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }

 private:
  std::thread thread_;
  DWORD threadId_ = 0;  // written by the thread before the start is reported
};

class Win32ScreenWatch final : public ScreenWatch {
 public:
  bool exclusiveFullScreen() override {
    QUERY_USER_NOTIFICATION_STATE state{};
    return SUCCEEDED(SHQueryUserNotificationState(&state)) && state == QUNS_RUNNING_D3D_FULL_SCREEN;
  }

  void watchForeground(std::function<void()> onForeground) override {
    hook_.reset();
    hook_ = std::make_unique<ForegroundHookThread>(std::move(onForeground));
  }

  void stopWatchingForeground() override { hook_.reset(); }

  void putOnTop(NativeWindow window) override {
    SetWindowPos(reinterpret_cast<HWND>(window), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }

  std::optional<DesktopRect> simulatorWindow() override {
    const HWND window = FindWindowA("TForm_main", "OMSI 2.3.004");
    RECT frame{};
    if (window == nullptr || !GetWindowRect(window, &frame)) return std::nullopt;
    return DesktopRect{frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
  }

 private:
  std::unique_ptr<ForegroundHookThread> hook_;
};

}  // namespace

std::unique_ptr<ScreenWatch> makeSystemScreenWatch() {
  return std::make_unique<Win32ScreenWatch>();
}

}  // namespace kandrel::platform
