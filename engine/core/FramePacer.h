#pragma once
// FramePacer: when the frame loop runs its frames.
//
// Under a fixed time step (scripts, tests, --fixed-dt runs) every Step runs one frame at once: runs are
// as fast as the machine allows and repeat exactly; in a window, at most one a display period, so a
// script played there can be watched. In real time a Step first waits:
//   pacing  when something needs the next frame (Activity::NextFrameIn is 0, or ends before the next
//           tick), it waits for the tick: one display period after the previous frame began. In a window
//           presenting waits for the display as well (vsync); a frame that draws nothing does not
//           present, so the tick paces it.
//   rest    when nothing does, it rests until the next timed wait (a task's delay, a tween's) or until an
//           event or a wake (Activity::Wake: a worker's result) ends the rest, whichever comes first.
// and then runs one frame with the real time since the previous one. A frame in which nothing drawn
// changed draws and presents nothing (UiRenderer), so a static screen costs a short frame now and then
// or nothing at all.
//
// The clock and the ways to wait belong to the app (SDL's event queue in a window, a wake signal
// headless); tests pass a fake clock whose time moves only when the pacer waits.
#include <cstdint>

#include "engine/core/Activity.h"

namespace engine {

class FramePacer {
 public:
  class Clock {
   public:
    virtual ~Clock() = default;
    // Seconds on a monotonic clock.
    virtual double Now() = 0;
    // Pacing: sleep this long (a fraction of a period).
    virtual void Sleep(double _seconds) = 0;
    // Rest: return when an event is queued or Activity::Wake is called, or after _seconds (which may be
    // Activity::NEVER).
    virtual void Rest(double _seconds) = 0;
  };

  static constexpr double DEFAULT_PERIOD = 1.0 / 60.0;

  enum class Mode {
    FixedSteps,          // back to back
    FixedStepsOnScreen,  // back to back, but no two within a display period (a script in a window)
    RealTime,            // paced and resting on the clock
  };

  // _period: one display period in seconds (60 Hz when unknown).
  FramePacer(Clock& _clock, Mode _mode, double _period = DEFAULT_PERIOD);

  // Waits as pacing or rest asks (real time), then runs one frame. Returns the frame periods the step
  // stood for: 1 for a frame on time or under a fixed step; a rest counts the periods it lasted, so a
  // frame limit (--frames) is a length of time in real time. A rest lasts at most _maxRest seconds.
  int Step(double _maxRest = Activity::NEVER);

  bool RealTime() const { return mode == Mode::RealTime; }
  double Period() const { return period; }
  // Frames run, and seconds spent resting, since construction.
  int64_t FramesRun() const { return framesRun; }
  double SecondsRested() const { return rested; }

 private:
  Clock& clock;
  Mode mode;
  double period;
  bool first = true;
  double lastStart = 0;
  int64_t framesRun = 0;
  double rested = 0;
};

}  // namespace engine
