#pragma once
// One frame, in this order:
//   time advances; requested scene loads and unloads happen
//   Events     platform events (the app pumps SDL here)
//   Input      pointer and back-key dispatch
//   Start, Update of components
//   Tasks      tasks waiting for the update phase resume (next frame, delays, conditions)
//   Tweens     tweens advance
//   LateUpdate of components
//   Layout     layout groups and fitters settle
//   Draw       the frame is drawn, when something drawn changed (Activity)
//   EndOfFrame tasks waiting for the end of the frame resume (screen capture reads the drawn frame)
//   objects destroyed with Destroy() go
// RunFrame runs one frame whenever it is called; whether a frame is needed at all, and when, is the
// pacer's question (FramePacer, Activity).
// Modules hook into the phases with AddHandler; handlers of one phase run in ascending order. A handler
// that fails is logged and the frame goes on. Handlers may add and remove handlers while a frame runs: a
// removed one is not called again, an added one joins once the phase being run is over.
#include <functional>

namespace engine {

enum class FramePhase { Events, Input, Tasks, Tweens, Layout, Draw, EndOfFrame, Count };

class FrameLoop {
 public:
  static int AddHandler(FramePhase _phase, std::function<void()> _fn, int _order = 0);
  static void RemoveHandler(int _id);
  // Runs one frame that lasted _wallDelta seconds of real time (ignored under a fixed step).
  static void RunFrame(float _wallDelta);
  // Removes every handler (tests).
  static void Reset();
};

}  // namespace engine
