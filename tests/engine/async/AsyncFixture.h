#pragma once
// Tasks on a fake clock: a fixed 1/60 s step, the scheduler emptied before and after each test, and
// frames run as the frame loop runs them for tasks (components and drawing have nothing to do here).
#include <gtest/gtest.h>

#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

class AsyncFixture : public ::testing::Test {
 protected:
  static constexpr float STEP = 1.f / 60.f;

  void SetUp() override {
    engine::Log::SetTerminalEnabled(false);
    engine::Time::Reset();
    engine::Time::SetFixedDelta(STEP);
    engine::TaskScheduler::Reset();
  }
  void TearDown() override {
    engine::TaskScheduler::Reset();
    engine::Time::Reset();
    engine::Time::SetFixedDelta(0);
    engine::Log::SetTerminalEnabled(true);
  }
  static void Frame() {
    engine::Time::Advance(STEP);
    engine::TaskScheduler::RunUpdatePhase();
    engine::TaskScheduler::RunEndOfFrame();
  }
  static void Frames(int _n) {
    for (int i = 0; i < _n; ++i) Frame();
  }
};
