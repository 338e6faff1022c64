#pragma once
// MainLoop: who calls the frames.
//
// On a desktop the app loops by itself: Run calls _frame until _running says no, then returns _finish().
// In a browser nothing may block the page's one thread: Run hands the loop to the browser, which calls
// back once per display frame (requestAnimationFrame), and never returns to its caller (main's locals
// stay alive, as the stack is not unwound). When _running says no the callbacks stop and _finish runs.
// There the browser paces the frames, so the pacer's clock must neither sleep nor rest
// (PlatformPaces), and a callback in which nothing needs a frame (no event, no wake, no timed wait due:
// Activity) runs none when _rests is set: a still screen costs a look at the queue per display frame.
#include <functional>

namespace engine {

class MainLoop {
 public:
  static int Run(std::function<bool()> _running, std::function<void()> _frame, std::function<int()> _finish,
                 bool _rests);
  // True in a browser: waiting belongs to the browser.
  static constexpr bool PlatformPaces() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
  }
};

}  // namespace engine
