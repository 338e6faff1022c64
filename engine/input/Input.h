#pragma once
// The one pointer and the back key, as the game sees them.
//
// The app feeds SDL events through HandleSdlEvent from its event pump (or the Feed... calls with
// positions already in y-up device-screen pixels); the script driver feeds synthetic presses through the
// same Feed... calls. Everything fed is queued and dispatched in the frame's input phase, in order, so a
// press and a release within one frame still make a click.
//
// Mouse and touch are one pointer. With multi-touch off (the game's choice) the first finger down is the
// pointer until it lifts, and every other finger is ignored.
//
// The back key is Escape on desktop and the system back button on phones; BackKeyDown() is true for the
// frame in which it went down.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class Input {
 public:
  // The id of the mouse pointer; fingers use their platform finger ids.
  static constexpr int64_t MOUSE_POINTER_ID = -1;

  // Registers the input phase with the frame loop (again after FrameLoop::Reset).
  static void Install();
  // Drops queued input, releases pressed pointers and restores the defaults (tests).
  static void Reset();

  static void SetMultiTouchEnabled(bool _enabled) { multiTouch = _enabled; }
  static bool MultiTouchEnabled() { return multiTouch; }

  // --- feeding (positions in device-screen pixels, y up) ---
  static void FeedPointerDown(int64_t _id, Vector2 _screen);
  static void FeedPointerMove(int64_t _id, Vector2 _screen);
  static void FeedPointerUp(int64_t _id, Vector2 _screen);
  static void FeedBackKey();

  // Maps window coordinates (pixels, y down) to device-screen pixels (y up), through any letterbox.
  using WindowToScreen = std::function<Vector2(Vector2 _window)>;
  // Feeds mouse, finger and back-key events; returns whether the event was one of them. Without a
  // mapping the window is taken to show the whole screen, stretched.
  static bool HandleSdlEvent(const SDL_Event& _event, const WindowToScreen& _map = nullptr);

  // --- reading ---
  static bool BackKeyDown() { return backKeyDown; }
  // Whether the pointer is pressed, and where it was last seen (pressed or not).
  static bool PointerPressed() { return primaryDown; }
  static Vector2 PointerPosition() { return pointerPosition; }

  // Dispatches what was fed since the last call (the input phase runs this once per frame). Input that
  // waits, and a pointer held down, keep the loop from resting (Activity).
  static void ProcessFrame();

 private:
  enum class Kind { Down, Move, Up };
  struct Raw {
    Kind What;
    int64_t Id;
    Vector2 Position;
  };
  static bool Accept(const Raw& _raw);
  static double NextFrameIn();

  static inline bool multiTouch = true;
  static inline bool backPending = false;
  static inline bool backKeyDown = false;
  static inline bool primaryDown = false;
  static inline int64_t primaryId = 0;
  static inline Vector2 pointerPosition;
  static inline std::vector<Raw> queue;
  static inline std::vector<Raw> processing;
  static inline int handlerId = 0;
};

}  // namespace engine
