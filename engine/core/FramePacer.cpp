/*
 * Waits until a frame is due, by the display tick, a rest or not at all, runs it through FrameLoop
 * and reports how many periods it stood for.
 */
#include "engine/core/FramePacer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"

namespace engine {

FramePacer::FramePacer(Clock& _clock, Mode _mode, double _period)
    : clock(_clock), mode(_mode), period(_period > 0 ? _period : DEFAULT_PERIOD) {}

int FramePacer::Step(double _maxRest) {
  if (mode != Mode::RealTime) {
    if (mode == Mode::FixedStepsOnScreen) {
      const double now = clock.Now();
      if (!first && now < lastStart + period) clock.Sleep(lastStart + period - now);
      lastStart = clock.Now();
      first = false;
    }
    FrameLoop::RunFrame(float(period));  // the fixed step replaces it
    ++framesRun;
    return 1;
  }
  if (!first) {
    const double now = clock.Now();
    const double tick = lastStart + period;
    const double in = Activity::NextFrameIn();
    if (in > 0 && now + in > tick && _maxRest > 0) {
      // Nothing is needed before the next tick: rest until what is first needed, or an event.
      const double restFrom = now;
      clock.Rest(std::min(in, _maxRest));
      // A rest can end early, so the time counted is measured on the clock, not taken from the
      // request.
      rested += std::max(0.0, clock.Now() - restFrom);
    } else if (now < tick) {
      clock.Sleep(tick - now);
    }
  }
  const double start = clock.Now();
  const double since = first ? period : std::max(0.0, start - lastStart);
  // Rounds to the nearest period and counts at least one: at 60 Hz, 0.05 s gives floor(3.0 + 0.5)
  // = 3 and 0.005 s gives 1. The 1e9 cap keeps the value within int.
  int periods = first ? 1 : std::max(1, int(std::min(1e9, std::floor(since / period + 0.5))));
  first = false;
  lastStart = start;
  FrameLoop::RunFrame(float(since));
  ++framesRun;
  return periods;
}

}  // namespace engine
