#pragma once
// Activity: whether the game needs another frame, and whether a frame must draw.
//
// In real time the loop rests when nothing is going on: it draws and presents nothing and sleeps until
// the next timed wait or an event (FramePacer). What keeps it going:
//   MarkChanged    something that is drawn changed. Setters call it: of a rectangle, a graphic, a canvas
//                  group, a canvas, a text; an object or component going live or leaving it (activation,
//                  creation, destruction, scene loads). The next Draw phase draws (the renderer finds
//                  where by comparing what it drew), and the frame after the change runs too, so a
//                  component that follows something in LateUpdate (a control following its canvas group, a
//                  scroll view following its content's size) sees a change made later in that frame.
//   MarkRedrawAll  a change the renderer cannot find by comparing: the next draw redraws everything.
//   RequestFrame   the next frame must run though nothing drawn has changed (a poll); RequestFrameIn
//                  asks for a frame within some seconds (a script's wait).
//   sources        modules that hold work for later say how long until they next need a frame: waiting
//                  tasks (0 while one waits for a frame or a condition, else the nearest delay), tweens,
//                  input. Audio-driven animation (a level meter, a pulse on the beat) would add a source
//                  that answers 0 while it plays.
// Marks err towards drawing: anything that might show is marked, and a frame whose handlers took a press
// or ran a worker's result is drawn. A frame marked for nothing that shows costs a walk of the tree and
// draws nothing; a missing mark would leave the screen stale.
//
// Main thread only, except Wake, which worker threads use (with TaskScheduler::Post) to end a rest early.
#include <limits>

namespace engine {

class Activity {
 public:
  static constexpr double NEVER = std::numeric_limits<double>::infinity();

  // ---- marks ----
  static void MarkChanged() {
    changed = true;
    changedInFrame = true;
  }
  // Pixels replaced in place, the screen or its target, a worker's result: the next draw redraws the
  // whole screen.
  static void MarkRedrawAll() {
    MarkChanged();
    redrawAll = true;
  }
  static void RequestFrame() { requested = true; }
  static void RequestFrameIn(double _seconds) {
    if (_seconds < requestedIn) requestedIn = _seconds;
  }

  // ---- what the loop asks ----
  // Seconds of real time until a frame is next needed: 0 for the next frame, NEVER when nothing waits for
  // time (only an event or a wake can bring work).
  static double NextFrameIn();
  // Whether this frame draws: the changes made before its Draw phase (BeginDraw consumes them; a change
  // made while drawing, or after, is drawn by the next frame).
  static bool FrameDraws() { return frameDraws; }
  // Whether it redraws everything rather than what it finds changed.
  static bool FrameRedrawsAll() { return frameRedrawsAll; }

  // A module that can hold frames: called each time the loop is about to rest, it answers seconds until
  // it next needs a frame (as NextFrameIn). Adding one twice adds it once; sources stay for the process.
  using Source = double (*)();
  static void AddSource(Source _source);

  // ---- frame bookkeeping (FrameLoop::RunFrame) ----
  static void BeginFrame();
  static void BeginDraw() {
    frameDraws = changed;
    frameRedrawsAll = redrawAll;
    changed = redrawAll = false;
  }
  static void EndFrame();

  // ---- waking ----
  // Thread-safe: ends a rest early (WaitForWake returns), and calls the hook set by the app (a window's
  // loop waits on its event queue, so the app posts an event there).
  static void Wake();
  static void SetWakeHook(void (*_hook)());
  // Blocks until Wake or _seconds pass; true when woken. A wake that came before the call counts.
  static bool WaitForWake(double _seconds);

  // Back to the state at start: one frame to draw, nothing requested (tests).
  static void Reset();

 private:
  static inline bool changed = true;         // the first frame draws
  static inline bool changedInFrame = false;
  static inline bool frameDraws = false;
  static inline bool redrawAll = true;
  static inline bool frameRedrawsAll = false;
  static inline bool settle = false;         // the frame after a change runs
  static inline bool requested = false;
  static inline double requestedIn = NEVER;
};

}  // namespace engine
