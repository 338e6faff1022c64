#pragma once
// A fake clock of fixed 1/60 s frames driving the scheduler and the tweens in frame-loop order.
#include <gtest/gtest.h>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine::test {

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr float STEP = 1.f / 60.f;

  void SetUp() override {
    Log::SetTerminalEnabled(false);
    Time::Reset();
    Time::SetFixedDelta(STEP);
    TweenManager::Reset();
    TaskScheduler::Reset();
  }
  void TearDown() override {
    TweenManager::Reset();
    TaskScheduler::Reset();
    Time::Reset();
    Time::SetFixedDelta(0);
    Log::SetTerminalEnabled(true);
  }
  static void Frame() {
    Time::Advance(STEP);
    TaskScheduler::RunUpdatePhase();
    TweenManager::Update();
    TaskScheduler::RunEndOfFrame();
  }
  static void Frames(int _n) {
    for (int i = 0; i < _n; ++i) Frame();
  }
  static int FrameNumber() { return int(Time::FrameCount()); }

  // A float that tweens can read and write, counting the writes.
  struct Value {
    float V = 0;
    int Writes = 0;
    std::function<float()> Get() {
      return [this] { return V; };
    }
    std::function<void(float)> Set() {
      return [this](float _v) {
        V = _v;
        ++Writes;
      };
    }
  };
  static Tween TweenOf(Value& _value, float _to, float _duration, Ease _ease = Ease::Linear) {
    return TweenManager::To<float>(_value.Get(), _value.Set(), _to, _duration).SetEase(_ease);
  }
};

}  // namespace engine::test
