/*
 * Drives single tweens and delayed calls through the manager on the fixture's fake clock, from
 * creation through delay, loops, pause and time scale to completion or kill. Unless a test says
 * otherwise, tweens are made between frames and move from the next frame on, so expected values
 * follow from frames / 60. A handle can outlive its tween, and several tests pin down that a dead
 * one reaches nothing. The last test asks how long a resting loop may wait for its next frame.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Activity.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

using TweenManagerTest = TweenFixture;

TEST_F(TweenManagerTest, TweenEndsExactlyOnItsLastFrameWithItsEndValue) {
  Value x;
  int completes = 0;
  Tween t = TweenOf(x, 10, 0.5f).OnComplete([&] { ++completes; });
  Frames(15);
  EXPECT_NEAR(x.V, 5, 1e-4);
  EXPECT_TRUE(t.IsPlaying());
  Frames(14);
  EXPECT_LT(x.V, 10);
  EXPECT_EQ(completes, 0);
  // 1/60 has no exact float, yet the 30th step must count as the full 0.5 s and write 10 itself,
  // not a value close to it.
  Frame();  // frame 30 = 0.5 s
  EXPECT_EQ(x.V, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive()) << "a finished tween is killed";
  Frames(5);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenManagerTest, DefaultEaseIsOutQuad) {
  Value x;
  // Calls To directly because TweenOf would set a linear ease. OutQuad at half time is 1 - 0.5 *
  // 0.5 = 0.75, where linear would give 0.5.
  TweenManager::To<float>(x.Get(), x.Set(), 1, 1);
  Frames(30);
  EXPECT_NEAR(x.V, 0.75f, 1e-4);
}

TEST_F(TweenManagerTest, StartValueIsReadWhenTheDelayEnds) {
  Value x;
  bool started = false;
  Tween t = TweenOf(x, 10, 0.5f).SetDelay(0.5f).OnStart([&] { started = true; });
  EXPECT_EQ(t.Delay(), 0.5f);
  Frames(10);
  EXPECT_EQ(x.Writes, 0) << "nothing is written during the delay";
  // Changed during the delay to show when the start is read: from 4, half the tween gives 4 + 6 /
  // 2 = 7, while a start of 0 would give 5.
  x.V = 4;
  Frames(20);  // 0.5 s: the delay ends, the tween starts from 4
  EXPECT_TRUE(started);
  Frames(15);
  EXPECT_NEAR(x.V, 7, 1e-4);
  Frames(15);
  EXPECT_EQ(x.V, 10);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, DelayLeftoverCarriesIntoTheTween) {
  // 0.11 s delay at 1/60 s steps ends 0.00667 s into frame 7; the tween moves by that much on frame 7.
  Value x;
  TweenOf(x, 1, 0.1f).SetDelay(0.11f);
  Frames(7);
  EXPECT_NEAR(x.V, (7 * STEP - 0.11f) / 0.1f, 1e-4);
}

TEST_F(TweenManagerTest, TweenMadeDuringAFrameFirstMovesInTheNextFrame) {
  // Advancing by hand, without Frame, puts the creation between the clock step and the manager's
  // update of the same frame. That update must not charge the tween for time that passed before it
  // existed.
  Time::Advance(STEP);  // "inside Update" of frame 1
  Value x;
  TweenOf(x, 1, 0.5f);
  TweenManager::Update();
  EXPECT_EQ(x.Writes, 0);
  Frames(30);
  EXPECT_EQ(x.V, 1) << "its whole length lies after its creation";
}

TEST_F(TweenManagerTest, EveryTweenableTypeInterpolatesPerComponent) {
  Vector2 v2;
  Vector3 v3;
  Color c(0, 0, 0, 0);
  TweenManager::To<Vector2>([&] { return v2; }, [&](Vector2 _v) { v2 = _v; }, Vector2(2, -4), 1).SetEase(Ease::Linear);
  TweenManager::To<Vector3>([&] { return v3; }, [&](Vector3 _v) { v3 = _v; }, Vector3(1, 2, 3), 1).SetEase(Ease::Linear);
  TweenManager::To<Color>([&] { return c; }, [&](Color _v) { c = _v; }, Color(1, 0.5f, 0.25f, 1), 1)
      .SetEase(Ease::Linear);
  // Half of each linear tween from zero, so every component stands at half its end value, the
  // negative one included.
  Frames(30);
  EXPECT_NEAR(v2.x, 1, 1e-4);
  EXPECT_NEAR(v2.y, -2, 1e-4);
  EXPECT_NEAR(v3.z, 1.5f, 1e-4);
  EXPECT_NEAR(c.g, 0.25f, 1e-4);
  EXPECT_NEAR(c.a, 0.5f, 1e-4);
  Frames(30);
  EXPECT_EQ(v3, Vector3(1, 2, 3));
  EXPECT_EQ(c, Color(1, 0.5f, 0.25f, 1));
}

TEST_F(TweenManagerTest, FromJumpsAtOnceAndEndsAtTheTarget) {
  Value a, b;
  a.V = 0.3f;
  // From replaces the start and keeps the end given to To, so the old 0.3 plays no part and the
  // middle is 0.5.
  TweenOf(a, 1, 0.5f).From(0);  // a fade that "jumps to from at once, then moves to to"
  EXPECT_EQ(a.V, 0);
  b.V = 8;
  // Here the given 2 is the start, and the value held at the call, 8, becomes the end; halfway is
  // 5.
  TweenManager::From<float>(b.Get(), b.Set(), 2, 0.5f).SetEase(Ease::Linear);
  EXPECT_EQ(b.V, 2);
  Frames(15);
  EXPECT_NEAR(a.V, 0.5f, 1e-4);
  EXPECT_NEAR(b.V, 5, 1e-4);
  Frames(15);
  EXPECT_EQ(a.V, 1);
  EXPECT_EQ(b.V, 8);
}

TEST_F(TweenManagerTest, FromOfTheWrongTypeIsLoggedAndIgnored) {
  LogCapture log;
  Value x;
  x.V = 3;
  // A Vector2 start on a float tween must not cause the immediate jump that a fitting From makes.
  TweenOf(x, 1, 0.5f).From(Vector2(1, 1));
  EXPECT_EQ(x.V, 3);
  EXPECT_TRUE(log.Contains("not of the type"));
}

TEST_F(TweenManagerTest, RelativeEndIsAnOffsetFromTheStart) {
  Value y;
  y.V = 100;
  // The end is 100 + 10 = 110, reached at frame 180. The second loop plays back, passing 105 at
  // frame 270 and landing on 100 at frame 360.
  TweenOf(y, 10, 3).SetRelative().SetLoops(2, LoopType::Yoyo);  // the cover's heart: up by 10 and back
  Frames(180);
  EXPECT_NEAR(y.V, 110, 1e-3);
  Frames(90);
  EXPECT_NEAR(y.V, 105, 1e-3);
  Frames(90);
  EXPECT_EQ(y.V, 100);
}

TEST_F(TweenManagerTest, LoopKinds) {
  // 0 -> 1 over 0.5 s, linear, two loops; sampled every quarter second (15 frames).
  struct Case {
    const char* Name;
    LoopType Type;
    // Samples 2 and 4 fall on loop ends. At sample 2 the next loop has already begun, so restart
    // shows 0; at sample 4 no loop follows, so it stays on 1. Incremental shifts its second pass
    // to run from 1 to 2.
    float Samples[4];
  } cases[] = {
      {"restart jumps back to the start", LoopType::Restart, {0.5f, 0, 0.5f, 1}},
      {"yoyo plays back to the start", LoopType::Yoyo, {0.5f, 1, 0.5f, 0}},
      {"incremental goes on from the end", LoopType::Incremental, {0.5f, 1, 1.5f, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TweenManager::Reset();
    Value x;
    int completes = 0;
    Tween t = TweenOf(x, 1, 0.5f).SetLoops(2, c.Type).OnComplete([&] { ++completes; });
    EXPECT_EQ(t.Duration(), 1.f);
    EXPECT_EQ(t.Duration(false), 0.5f);
    for (int i = 0; i < 4; ++i) {
      Frames(15);
      EXPECT_NEAR(x.V, c.Samples[i], 1e-4) << "sample " << i;
      // The last sample is left out because the tween is dead by then and its handle no longer
      // reports loops.
      if (i < 3) {
        EXPECT_EQ(t.CompletedLoops(), (i + 1) / 2);
      }
    }
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenManagerTest, EndlessLoopsRunUntilKilled) {
  Value x;
  int completes = 0;
  Tween t = TweenOf(x, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  EXPECT_TRUE(std::isinf(t.Duration()));
  Frames(60 * 20 + 15);  // 20 s and a quarter: 40 passes done, halfway up again
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(t.CompletedLoops(), 40);
  EXPECT_NEAR(x.V, 0.5f, 1e-3);
  EXPECT_EQ(completes, 0);
  // An endless tween has no final end, so the running pass supplies it. Pass 41 goes upwards like
  // every odd pass, so the value lands on 1.
  t.Complete();  // finishes the pass in progress
  EXPECT_EQ(x.V, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
  struct Case {
    const char* Name;
    bool Complete;  // Kill(true) or Complete(); otherwise Kill()
    bool ByComplete;
    float Value;
    int Completes;
  } cases[] = {
      {"kill", false, false, 0.5f, 0},
      {"kill and complete", true, false, 1, 1},
      {"complete", false, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TweenManager::Reset();
    Value x;
    int completes = 0, kills = 0;
    Tween t = TweenOf(x, 1, 1).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(30);
    // The Complete field only matters as the argument of Kill, so the row that calls Complete()
    // leaves it false. OnKill fires once on all three routes.
    if (c.ByComplete) t.Complete();
    else t.Kill(c.Complete);
    EXPECT_NEAR(x.V, c.Value, 1e-4);
    EXPECT_EQ(completes, c.Completes);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    int writes = x.Writes;
    Frames(60);
    EXPECT_EQ(x.Writes, writes) << "a dead tween never writes again";
  }
}

TEST_F(TweenManagerTest, CompleteBeforeStartingReadsTheStartAndLandsOnTheEnd) {
  Value x;
  x.V = 2;
  Tween t = TweenOf(x, 5, 1).SetDelay(3);
  // No frame has run and the delay is still pending, yet the call writes the end value at once.
  t.Complete();
  EXPECT_EQ(x.V, 5);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, HandlesOfDeadTweensAreHarmless) {
  Value x, y;
  Tween old = TweenOf(x, 1, 0.1f);
  Frames(6);
  ASSERT_FALSE(old.IsActive());
  // The next tween likely takes the freed slot; the old handle must not reach it.
  Tween fresh = TweenOf(y, 1, 1);
  // Same slot, different tween: the index alone cannot tell them apart, so the calls on old below
  // must be turned away by the rest of the id. Had Pause got through, y would not reach 1.
  EXPECT_EQ(fresh.Id().Index, old.Id().Index);
  old.Kill();
  old.Complete();
  old.Pause();
  old.SetLoops(3).SetEase(Ease::InBack).OnComplete([] { FAIL() << "a dead handle took a callback"; });
  EXPECT_EQ(old.Elapsed(), 0);
  EXPECT_EQ(old.Duration(), 0);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  Frames(60);
  EXPECT_EQ(y.V, 1);
  Tween none;
  EXPECT_FALSE(none.IsActive());
  none.Kill();
}

TEST_F(TweenManagerTest, PauseHoldsATweenAndPlayGoesOn) {
  Value x;
  Tween t = TweenOf(x, 1, 1);
  Frames(30);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  // Paused frames add nothing to Elapsed, so this 1 s tween needs 90 frames in all: 30 before, 30
  // held and 30 after.
  Frames(30);
  EXPECT_NEAR(x.V, 0.5f, 1e-4);
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4);
  t.Play();
  Frames(30);
  EXPECT_EQ(x.V, 1);
}

TEST_F(TweenManagerTest, ScaledTimeStopsAtTimeScaleZeroAndUnscaledGoesOn) {
  Time::SetTimeScale(0);
  Value scaled, unscaled;
  TweenOf(scaled, 1, 0.5f);
  Tween u = TweenOf(unscaled, 1, 0.5f).SetUpdate(true);
  Frames(30);
  EXPECT_EQ(scaled.V, 0);
  EXPECT_EQ(unscaled.V, 1);
  EXPECT_FALSE(u.IsActive());
  // At double speed 15 frames give 15 / 60 * 2 = 0.5 s, the whole length, as the frames at scale
  // zero added nothing.
  Time::SetTimeScale(2);
  Frames(15);
  EXPECT_EQ(scaled.V, 1);
}

TEST_F(TweenManagerTest, DelayedCallsFireOnceAfterTheirTime) {
  std::vector<std::string> fired;
  TweenManager::DelayedCall(0.2f, [&] { fired.push_back("scaled@" + std::to_string(FrameNumber())); });
  TweenManager::DelayedCall(0.2f, [&] { fired.push_back("unscaled@" + std::to_string(FrameNumber())); }, true);
  // Set after both calls are made, so the scale must apply as time passes and not at creation. 0.2
  // s is 12 real frames, or 24 at half speed.
  Time::SetTimeScale(0.5f);
  Frames(30);
  EXPECT_EQ(fired, (std::vector<std::string>{"unscaled@12", "scaled@24"}));
}

TEST_F(TweenManagerTest, KillAndCompleteByTarget) {
  Value a, b, other;
  int completes = 0;
  TweenOf(a, 1, 1).SetTarget(7).OnComplete([&] { ++completes; });
  TweenOf(b, 1, 1).SetTarget(7).OnComplete([&] { ++completes; });
  Tween keep = TweenOf(other, 1, 1).SetTarget(8);
  Frames(30);
  EXPECT_TRUE(TweenManager::IsTweening(7));
  EXPECT_EQ(TweenManager::KillTweensOf(7), 2);
  EXPECT_FALSE(TweenManager::IsTweening(7));
  EXPECT_EQ(completes, 0);
  EXPECT_NEAR(a.V, 0.5f, 1e-4);
  EXPECT_TRUE(keep.IsActive());

  // A new tween on the same target, completed before any frame: it lands on 0 and fires its
  // callback, unlike the two killed above.
  TweenOf(a, 0, 1).SetTarget(7).OnComplete([&] { ++completes; });
  EXPECT_EQ(TweenManager::CompleteTweensOf(7), 1);
  EXPECT_EQ(a.V, 0);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(TweenManager::KillTweensOf(0), 0) << "0 is no target";
}

TEST_F(TweenManagerTest, TweenOfADestroyedTargetNeverCallsItsSetterAgain) {
  Value x;
  int completes = 0;
  Tween t = TweenOf(x, 1, 1).SetTarget(42).OnComplete([&] { ++completes; });
  Frames(10);
  int writes = x.Writes;
  // The kill is silent: the value stays where it is and OnComplete does not fire, even over frames
  // well past the tween's length.
  TweenManager::OnTargetDestroyed(42);
  Frames(120);
  EXPECT_EQ(x.Writes, writes);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, CallbacksMayKillAndStartTweensWhileTheWalkRuns) {
  Value a, b, c;
  Tween tb;
  Tween tc;
  int aUpdates = 0;
  // Captures tb and tc by reference, so they are declared first; tb is filled in below, before any
  // frame can run this. ta was made first and is walked first, so on the tenth update tb still has
  // its turn ahead and stays at 9 writes.
  Tween ta = TweenOf(a, 1, 1).OnUpdate([&] {
    if (++aUpdates == 10) {
      tb.Kill();                // later in the walk: must not move this frame
      tc = TweenOf(c, 1, 0.5f);  // made in the walk: first moves next frame
      ta.Kill();                 // itself, from its own callback
    }
  });
  tb = TweenOf(b, 1, 1);
  Frames(10);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(b.Writes, 9);
  EXPECT_EQ(c.Writes, 0);
  Frames(30);
  EXPECT_EQ(c.V, 1);
  EXPECT_EQ(a.Writes, 10);
}

TEST_F(TweenManagerTest, CompleteFromItsOwnCallbackLandsOnTheEnd) {
  Value x;
  int completes = 0;
  Tween t;
  t = TweenOf(x, 1, 1).OnUpdate([&] {
    // Reached after about 0.2 s, so within 20 frames only this call can bring x to 1. The update
    // that was running must not complete the tween again.
    if (x.V > 0.2f) t.Complete();
  }).OnComplete([&] { ++completes; });
  Frames(20);
  EXPECT_EQ(x.V, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, GrowingPastTheCapacityWorksAndIsLoggedOnce) {
  LogCapture log;
  TweenManager::SetCapacity(4, 1);
  // Sized once and never grown: each setter holds the address of its Value, which a reallocation
  // would leave dangling.
  std::vector<Value> values(150);
  for (Value& v : values) TweenOf(v, 1, 0.25f);
  TweenManager::CreateSequence();
  TweenManager::CreateSequence();
  EXPECT_EQ(TweenManager::ActiveTweenCount(), 150);
  EXPECT_EQ(TweenManager::ActiveSequenceCount(), 2);
  Frames(15);
  for (Value& v : values) EXPECT_EQ(v.V, 1);
  // Both limits are passed, 150 tweens over 4 and 2 sequences over 1, yet a single message is
  // expected.
  EXPECT_EQ(log.Count("capacity"), 1);
  // The capacity belongs to the manager, which the tests share, so the tiny limits are raised
  // again at the end.
  TweenManager::SetCapacity(500, 50);
}

// What tweens ask of a resting loop (TweenManager::NextFrameIn).
TEST_F(TweenManagerTest, PlayingTweensNeedEveryFrameWaitingOnesSayWhenAndDelayedCallsOnlyTheirEnd) {
  // NextFrameIn answers in real seconds: 0 asks for the very next frame, and Activity::NEVER means
  // that no tween needs one.
  float value = 0;
  auto set = [&value](float _v) { value = _v; };
  EXPECT_EQ(TweenManager::NextFrameIn(), Activity::NEVER) << "no tween";
  Tween moving = TweenManager::Value<float>(0, 1, 1, set);
  EXPECT_EQ(TweenManager::NextFrameIn(), 0) << "a tween moves in every frame";
  moving.Kill();
  Frame();
  Tween later = TweenManager::Value<float>(0, 1, 1, set).SetDelay(3);
  EXPECT_DOUBLE_EQ(TweenManager::NextFrameIn(), 3) << "its delay first";
  later.Pause();
  EXPECT_EQ(TweenManager::NextFrameIn(), Activity::NEVER) << "a paused tween waits for its Play";
  later.Kill();
  Frame();
  bool called = false;
  TweenManager::DelayedCall(2, [&called] { called = true; });
  Frames(60);
  EXPECT_NEAR(TweenManager::NextFrameIn(), 1, 1e-4) << "a delayed call needs nothing until it fires";
  Time::SetTimeScale(0);
  EXPECT_EQ(TweenManager::NextFrameIn(), Activity::NEVER) << "paused game time";
  Time::SetTimeScale(0.5f);
  // One second of scaled time is left of the 2 s call, and 1 / 0.5 = 2 real seconds.
  EXPECT_NEAR(TweenManager::NextFrameIn(), 2, 1e-4) << "at half speed, twice the real time";
  Time::SetTimeScale(1);
  Frames(60);
  EXPECT_TRUE(called);
}

}  // namespace
}  // namespace engine::test
