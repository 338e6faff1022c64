/*
 * Plays sequences on the fixture's fake clock and checks when their steps, intervals and callbacks
 * fall. A test builds the timeline first, since a sequence takes no more steps once it has
 * started, then runs frames and compares values and the trace of marks. Sixty frames make one
 * second, so an event at t seconds is expected at frame 60 * t. Later tests stop sequences from
 * outside, by target and from their own callbacks.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

class SequenceTest : public TweenFixture {
 protected:
  // "name@frame" for each event, in order.
  std::vector<std::string> trace;
  // The name is copied into the callback, but the frame number is read when it fires, so a mark
  // shows when an event ran.
  std::function<void()> Mark(std::string _name) {
    return [this, _name] { trace.push_back(_name + "@" + std::to_string(FrameNumber())); };
  }
};

// Each 0.25 s step takes 15 frames. b must start in the very frame in which a ends; losing a frame
// between them would push the end to frame 31.
TEST_F(SequenceTest, StepsFollowEachOtherWithoutLosingTime) {
  Value a, b;
  Sequence s = TweenManager::CreateSequence();
  s.Append(TweenOf(a, 1, 0.25f).OnComplete(Mark("a")))
      .Append(TweenOf(b, 1, 0.25f).OnStart(Mark("b start")).OnComplete(Mark("b")))
      .OnComplete(Mark("sequence"));
  EXPECT_EQ(s.Duration(), 0.5f);
  Frames(30);
  EXPECT_EQ(trace, (std::vector<std::string>{"a@15", "b start@15", "b@30", "sequence@30"}));
  EXPECT_EQ(a.V, 1);
  EXPECT_EQ(b.V, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LeftoverTimeOfAStepCarriesIntoTheNext) {
  // Steps that do not fall on frame boundaries: 0.11 s each, frames of 1/60 s.
  Value a, b;
  Sequence s = TweenManager::CreateSequence();
  s.Append(TweenOf(a, 1, 0.11f)).Append(TweenOf(b, 1, 0.11f));
  Frames(7);  // 0.1167 s: a is done, b has run 0.0067 s
  EXPECT_EQ(a.V, 1);
  EXPECT_NEAR(b.V, (7 * STEP - 0.11f) / 0.11f, 1e-4);
  Frames(6);  // 0.2167 s
  // Two steps rounded up to 7 whole frames each would also end on frame 14, so the end alone
  // proves no carry. Here b stands at about 0.97; without the carry it would have run 6 frames and
  // stand at 0.91.
  EXPECT_NEAR(b.V, (13 * STEP - 0.11f) / 0.11f, 1e-4);
  EXPECT_TRUE(s.IsActive());
  Frame();  // 0.2333 s >= 0.22 s
  EXPECT_EQ(b.V, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinIntervalCallbackInsertAndPrepend) {
  Value a, b, c, d;
  Sequence s = TweenManager::CreateSequence();
  // AppendInterval counts from the end of the longer joined step, b at 0.5, not from a at 0.25.
  // Both inserts lie inside the timeline and leave its length at 1 s; only the prepended interval
  // makes it 1.5.
  s.AppendCallback(Mark("open"))                                 // 0
      .Append(TweenOf(a, 1, 0.25f).OnComplete(Mark("a")))         // 0 .. 0.25
      .Join(TweenOf(b, 1, 0.5f).OnComplete(Mark("b")))            // 0 .. 0.5, with a
      .AppendInterval(0.25f)                                     // 0.5 .. 0.75
      .AppendCallback(Mark("after interval"))                    // 0.75
      .Append(TweenOf(c, 1, 0.25f).OnComplete(Mark("c")))         // 0.75 .. 1
      .Insert(0.1f, TweenOf(d, 1, 0.1f).OnStart(Mark("d start")))  // 0.1 .. 0.2
      .InsertCallback(0.6f, Mark("at 0.6"))
      .PrependInterval(0.5f)  // everything half a second later
      .OnComplete(Mark("sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Frames(90);
  EXPECT_EQ(trace, (std::vector<std::string>{"open@30", "d start@36", "a@45", "b@60", "at 0.6@66",
                                             "after interval@75", "c@90", "sequence@90"}));
}

TEST_F(SequenceTest, CallbackAtTimeZeroFiresOnTheFirstFrame) {
  Sequence s = TweenManager::CreateSequence();
  s.AppendCallback(Mark("first")).AppendInterval(0.1f).AppendCallback(Mark("last"));
  // Building fires nothing: time zero is reached by the first update, so the mark reads frame 1.
  Frame();
  EXPECT_EQ(trace, (std::vector<std::string>{"first@1"}));
  Frames(5);
  EXPECT_EQ(trace, (std::vector<std::string>{"first@1", "last@6"}));
}

TEST_F(SequenceTest, AStepReadsItsStartValueWhenTheSequenceReachesIt) {
  Value x;
  Sequence s = TweenManager::CreateSequence();
  s.AppendInterval(0.25f).Append(TweenOf(x, 10, 0.5f));
  Frames(5);
  EXPECT_EQ(x.Writes, 0);
  // Changed while the interval still runs. The step begins at frame 15, reads 4 and is halfway at
  // frame 30: 4 + (10 - 4) / 2 = 7. A start read while building would give 5.
  x.V = 4;
  Frames(10 + 15);  // 0.5 s: the step has run half its length from 4
  EXPECT_NEAR(x.V, 7, 1e-4);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneStep) {
  Value a, b, c;
  Sequence inner = TweenManager::CreateSequence();
  inner.Append(TweenOf(a, 1, 0.25f).OnComplete(Mark("a"))).AppendCallback(Mark("inner end"));
  Sequence outer = TweenManager::CreateSequence();
  outer.Append(TweenOf(b, 1, 0.25f).OnComplete(Mark("b")))
      .Append(inner)
      .Append(TweenOf(c, 1, 0.25f).OnComplete(Mark("c")))
      .OnComplete(Mark("outer"));
  // inner counts as one step from 0.25 to 0.5 s; its closing callback has no length and fires in
  // the frame in which a ends.
  EXPECT_EQ(outer.Duration(), 0.75f);
  Frames(45);
  EXPECT_EQ(trace, (std::vector<std::string>{"b@15", "a@30", "inner end@30", "c@45", "outer@45"}));
  EXPECT_FALSE(inner.IsActive()) << "nested tweens die with their sequence";
}

TEST_F(SequenceTest, RestartLoopsRewindAndReplayEveryStep) {
  // The level-select emitters: placed at the corner at once, then moved round, for ever.
  Vector2 p(5, 5);
  auto get = [&] { return p; };
  auto set = [&](Vector2 _v) { p = _v; };
  int placed = 0;
  Sequence s = TweenManager::CreateSequence();
  s.AppendCallback([&] {
     ++placed;
     p = Vector2(0, 0);
   })
      .Append(TweenManager::To<Vector2>(get, set, Vector2(0, 1), 0.25f).SetEase(Ease::Linear))
      .Append(TweenManager::To<Vector2>(get, set, Vector2(1, 1), 0.25f).SetEase(Ease::Linear))
      .SetLoops(-1, LoopType::Restart);
  Frames(7);
  EXPECT_EQ(placed, 1);
  Frames(23);  // 0.5 s: one loop done
  // Frame 30 both ends loop one and begins loop two, so p shows the new start, not the old end (1,
  // 1).
  EXPECT_EQ(p, Vector2(0, 0)) << "the second loop starts from the first step's start";
  Frames(22);  // 0.8667 s
  // Frame 52 is 22 frames into loop two: 15 for the first move and 7 of 15 for the second, so x is
  // about 0.467.
  EXPECT_NEAR(p.x, 22 * STEP / 0.25f - 1, 1e-4);
  EXPECT_EQ(p.y, 1);
  Frames(60 * 10 - 52);
  // 600 frames make 20 loops of 30, and loop 21 begins on frame 600 itself, which adds one more
  // placement.
  EXPECT_EQ(placed, 21);
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackAndForth) {
  // The pager's arrow pulse: scale to -1 over 1 s, back and forth for ever.
  Value scale;
  scale.V = 1;
  Sequence s = TweenManager::CreateSequence();
  // 60 frames lead from 1 to -1 and the next 60 back, so frame 75 gives -1 + 2 * 0.25 = -0.5.
  s.Append(TweenOf(scale, -1, 1)).SetLoops(-1, LoopType::Yoyo);
  Frames(30);
  EXPECT_NEAR(scale.V, 0, 1e-4);
  Frames(30);
  EXPECT_EQ(scale.V, -1);
  Frames(15);
  EXPECT_NEAR(scale.V, -0.5f, 1e-4);
  Frames(45);
  EXPECT_EQ(scale.V, 1);
  Frames(30);
  EXPECT_NEAR(scale.V, 0, 1e-4);
  s.Kill();
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, TextDotsCycleEveryTwoSeconds) {
  // The loading notice: wait 0.5 s and add a dot, three times, then reset, repeating.
  std::string text = "Loading. Please wait";
  std::vector<std::string> seen;
  Sequence s = TweenManager::CreateSequence();
  s.AppendInterval(0.5f)
      .AppendCallback([&] { text += "."; })
      .AppendInterval(0.5f)
      .AppendCallback([&] { text += "."; })
      .AppendInterval(0.5f)
      .AppendCallback([&] { text += "."; })
      .AppendInterval(0.5f)
      .AppendCallback([&] { text = "Loading. Please wait"; })
      .SetLoops(-1);
  for (int i = 0; i < 8; ++i) {
    // Each sample is taken right after a callback's frame. The reset sits at the very end of the 2
    // s loop and must fire before the loop starts over.
    Frames(30);
    seen.push_back(text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading. Please wait.", "Loading. Please wait..",
                                            "Loading. Please wait...", "Loading. Please wait",
                                            "Loading. Please wait.", "Loading. Please wait..",
                                            "Loading. Please wait...", "Loading. Please wait"}));
}

TEST_F(SequenceTest, KillLeavesStepsWhereTheyAreAndCompletePlaysToTheEnd) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "kill");
    // SetUp runs once for the whole test, so each pass resets the manager and the clock itself to
    // count frames from 0.
    TweenManager::Reset();
    Time::Reset();
    trace.clear();
    Value a, b;
    Sequence s = TweenManager::CreateSequence();
    s.Append(TweenOf(a, 1, 0.5f))
        .AppendCallback(Mark("middle"))
        .Append(TweenOf(b, 1, 0.5f))
        .OnComplete(Mark("done"))
        .OnKill(Mark("killed"));
    Frames(15);
    if (complete) s.Complete();
    else s.Kill();
    if (complete) {
      EXPECT_EQ(a.V, 1);
      EXPECT_EQ(b.V, 1);
      // Complete plays the remaining timeline within the call: the callback still ahead fires,
      // then OnComplete, then OnKill, all in frame 15.
      EXPECT_EQ(trace, (std::vector<std::string>{"middle@15", "done@15", "killed@15"}));
    } else {
      EXPECT_NEAR(a.V, 0.5f, 1e-4);
      EXPECT_EQ(b.Writes, 0);
      EXPECT_EQ(trace, (std::vector<std::string>{"killed@15"}));
    }
    EXPECT_FALSE(s.IsActive());
    int writes = a.Writes + b.Writes;
    Frames(60);
    EXPECT_EQ(a.Writes + b.Writes, writes);
  }
}

TEST_F(SequenceTest, StepWhoseTargetDiesLeavesTheSequenceWhichPlaysOn) {
  Value doomed, other;
  Sequence s = TweenManager::CreateSequence();
  Tween step = TweenOf(doomed, 1, 1).SetTarget(99);
  s.Append(step).Join(TweenOf(other, 1, 1)).OnComplete(Mark("done"));
  Frames(10);
  int writes = doomed.Writes;
  TweenManager::OnTargetDestroyed(99);
  // The step's handle goes dead within the call, before another frame runs, while the sequence
  // keeps its length and completes at frame 60.
  EXPECT_FALSE(step.IsActive());
  Frames(50);
  EXPECT_EQ(doomed.Writes, writes) << "its setter is never called again";
  EXPECT_EQ(other.V, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"done@60"}));
}

TEST_F(SequenceTest, CompletingAStepByTargetFinishesItAndTheSequencePlaysOn) {
  Value a, b;
  Sequence s = TweenManager::CreateSequence();
  s.Append(TweenOf(a, 1, 1).SetTarget(3).OnComplete(Mark("a"))).Join(TweenOf(b, 1, 1)).OnComplete(Mark("done"));
  Frames(30);
  EXPECT_EQ(TweenManager::CompleteTweensOf(3), 1);
  EXPECT_EQ(a.V, 1);
  int writes = a.Writes;
  Frames(30);
  EXPECT_EQ(a.Writes, writes) << "a completed step has left its sequence";
  EXPECT_EQ(b.V, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"a@30", "done@60"}));
}

TEST_F(SequenceTest, SequenceBoundToATargetDiesWithIt) {
  Value x;
  Sequence s = TweenManager::CreateSequence();
  // Append returns the sequence, so SetTarget binds the sequence and not the step. KillTweensOf
  // then counts one, leaving the nested step out.
  s.Append(TweenOf(x, 1, 1)).SetTarget(5);
  Frames(10);
  EXPECT_EQ(TweenManager::KillTweensOf(5), 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillingTheRunningSequenceFromItsCallbackStopsIt) {
  // A new Build kills the running sequence first, from inside the old one's callback.
  Value a, b;
  Sequence s = TweenManager::CreateSequence();
  // The callback sits at 0.25 s, just where b would begin in the same frame, so the kill must take
  // effect before the next step is reached.
  s.Append(TweenOf(a, 1, 0.25f)).AppendCallback([&] { s.Kill(); }).Append(TweenOf(b, 1, 0.25f));
  Frames(30);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(a.V, 1);
  EXPECT_EQ(b.Writes, 0);
}

TEST_F(SequenceTest, CompletingTheRunningSequenceFromItsCallbackLandsOnTheEnd) {
  Value a, b;
  Sequence s = TweenManager::CreateSequence();
  // Complete is called while the sequence is being advanced. The single mark shows that the
  // interrupted update does not complete it a second time.
  s.Append(TweenOf(a, 1, 0.25f)).AppendCallback([&] { s.Complete(); }).Append(TweenOf(b, 1, 0.25f));
  s.OnComplete(Mark("done"));
  Frames(15);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(b.V, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"done@15"}));
}

TEST_F(SequenceTest, BuildingRulesAreEnforced) {
  LogCapture log;
  Value a, b, c;
  Sequence s = TweenManager::CreateSequence();
  Tween t = TweenOf(a, 1, 0.5f);
  s.Append(t);
  Sequence other = TweenManager::CreateSequence();
  other.Append(t);  // already in s
  EXPECT_TRUE(log.Contains("one sequence only"));
  Tween endless = TweenOf(c, 1, 0.25f).SetLoops(-1);
  s.Append(endless);
  EXPECT_TRUE(log.Contains("endless"));
  // 0.5 for t plus 0.25 for endless: the endless tween is logged, yet taken in with the length of
  // one pass.
  EXPECT_EQ(s.Duration(), 0.75f);
  Frame();
  s.Append(TweenOf(b, 1, 0.5f));  // s has started
  EXPECT_TRUE(log.Contains("before it starts"));
  EXPECT_EQ(s.Duration(), 0.75f);
  t.Pause();  // a nested tween plays with its sequence
  EXPECT_TRUE(t.IsPlaying());
  s.Pause();
  EXPECT_FALSE(t.IsPlaying());
}

}  // namespace
}  // namespace engine::test
