#pragma once
// Frame time. The frame loop advances it once per frame (Time::Advance); everything else reads it.
//
// Scaled time follows TimeScale; unscaled time is the wall clock, or the fixed step when one is set
// (scripts and tests set a fixed step so that every run repeats exactly).
#include <cstdint>

#include "engine/core/Activity.h"

namespace engine {

class Time {
 public:
  // Seconds since the previous frame, scaled by TimeScale.
  static float DeltaTime() { return deltaTime; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime; }
  // Seconds since start, scaled and unscaled.
  static double TimeSinceStart() { return time; }
  static double UnscaledTimeSinceStart() { return unscaledTime; }
  static int64_t FrameCount() { return frameCount; }

  static float TimeScale() { return timeScale; }
  // Waits in scaled time (delays, tweens, particles) hold still at 0 and start again with it.
  static void SetTimeScale(float _scale) {
    float scale = _scale < 0 ? 0 : _scale;
    if (scale == timeScale) return;
    timeScale = scale;
    Activity::RequestFrame();
  }

  // 0 means real time; otherwise every frame lasts exactly this many unscaled seconds.
  static void SetFixedDelta(float _seconds) { fixedDelta = _seconds; }
  static float FixedDelta() { return fixedDelta; }

  // Called by the frame loop at the start of a frame with the measured wall-clock delta.
  static void Advance(float _wallDelta) {
    unscaledDeltaTime = fixedDelta > 0 ? fixedDelta : _wallDelta;
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
  }

  // Back to the state at process start (tests).
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = 0;
    frameCount = 0;
    timeScale = 1;
  }

 private:
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline double time = 0;
  static inline double unscaledTime = 0;
  static inline int64_t frameCount = 0;
  static inline float timeScale = 1;
  static inline float fixedDelta = 0;
};

}  // namespace engine
