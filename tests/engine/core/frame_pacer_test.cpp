// The real-time loop on a fake clock whose time moves only when the pacer sleeps or rests: it rests while
// nothing changes (no frame run, nothing drawn), and a tween, a text, a press and a task's delay each
// bring exactly the frames they need, with the change on screen. Under a fixed step it never waits.
#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <thread>

#include "engine/Engine.h"
#include "engine/async/Async.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

constexpr double PERIOD = 1.0 / 60.0;

// Time passes only in Sleep and Rest. A rest can be cut short by an event the test plans at a moment of
// the fake time (as a finger would land while the game rests).
class FakeClock : public FramePacer::Clock {
 public:
  double Now() override { return now; }
  void Sleep(double _seconds) override {
    sleeps.push_back(_seconds);
    now += _seconds;
  }
  void Rest(double _seconds) override {
    rests.push_back(_seconds);
    double until = now + (std::isfinite(_seconds) ? _seconds : 1e6);
    if (eventAt && *eventAt < until) {
      now = *eventAt;
      eventAt.reset();
      if (event) event();
      return;
    }
    now = until;
  }
  double now = 100;
  std::vector<double> sleeps, rests;
  std::optional<double> eventAt;
  std::function<void()> event;
};

class FramePacerTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    TaskScheduler::Reset();
    TweenManager::Reset();
    Input::Reset();
    Engine::InstallSystems();
    Time::SetFixedDelta(0);  // real time: the fake clock's
    image = Box("Picture", {100, 100}, {60, 60})->AddComponent<Image>();
    label = Box("Label", {100, 40}, {180, 40})->AddComponent<Text>();
    label->SetFontSize(24);
    label->SetWrapping(false);
    RunFor(1);  // the first frames draw the scene; then it rests
  }
  void TearDown() override {
    TweenManager::Reset();
    TaskScheduler::Reset();
    Input::Reset();
    RenderFixture::TearDown();
  }

  // Steps the loop until _seconds of fake time have passed; counts what ran and what was drawn.
  void RunFor(double _seconds) {
    double end = clock.now + _seconds;
    ran = 0;
    int64_t before = UiRenderer::FramesDrawn();
    while (clock.now < end - 1e-9) {
      int64_t frames = pacer.FramesRun();
      pacer.Step(end - clock.now);
      ran += int(pacer.FramesRun() - frames);
    }
    drawn = int(UiRenderer::FramesDrawn() - before);
  }
  Color32 PixelAt(int _x, int _y) {
    Texture t;
    EXPECT_TRUE(ScreenCapture::ReadPixels({0, 0, W, H}, t));
    return t.GetPixel(_x, _y);
  }

  FakeClock clock;
  FramePacer pacer{clock, FramePacer::Mode::RealTime, PERIOD};
  Image* image = nullptr;
  Text* label = nullptr;
  int ran = 0, drawn = 0;
};

Task<> Recolour(Image* _image, double _after, Color _to) {
  co_await Delay(_after);
  _image->SetColor(_to);
}

}  // namespace

TEST_F(FramePacerTest, NothingChangingRunsNoFrameDrawsNothingAndRestsTheWholeTime) {
  size_t rests = clock.rests.size();
  RunFor(600);
  EXPECT_LE(ran, 1) << "at most the frame after the rest";
  EXPECT_EQ(drawn, 0);
  ASSERT_GT(clock.rests.size(), rests);
  EXPECT_NEAR(pacer.SecondsRested(), 600, 2) << "the time went in rest, not in frames";
}

TEST_F(FramePacerTest, ATweenRunsPacedFramesForItsLengthEachOneDrawnThenTheLoopRests) {
  image->Transform()->SetAnchoredPosition({100, 100});
  tweens::DoAnchorPos(image->Transform(), {140, 100}, 0.5f).SetEase(Ease::Linear);
  clock.sleeps.clear();
  RunFor(0.75);
  EXPECT_NEAR(ran, 32, 3) << "half a second at 60 frames a second, and the frames that start and settle it";
  EXPECT_NEAR(drawn, 31, 3);
  ASSERT_FALSE(clock.sleeps.empty());
  for (double s : clock.sleeps) EXPECT_NEAR(s, PERIOD, 1e-9) << "frames a display period apart";
  EXPECT_EQ(TweenManager::ActiveTweenCount(), 0);
  EXPECT_NEAR(image->Transform()->AnchoredPosition().x, 140, 1e-3);
  RunFor(30);
  EXPECT_LE(ran, 1);
  EXPECT_EQ(drawn, 0) << "after the tween, rest";
  EXPECT_TRUE(Near(PixelAt(165, 100), {255, 255, 255, 255})) << "the screen shows where the tween ended";
  EXPECT_TRUE(Near(PixelAt(75, 100), {0, 0, 0, 255}));
}

TEST_F(FramePacerTest, ATextChangeIsDrawnOnceAndTheLoopRestsAgain) {
  label->SetColor({1, 0, 0, 1});
  label->SetText("WWWWWWWWW");
  RunFor(5);
  EXPECT_EQ(drawn, 1);
  EXPECT_LE(ran, 3) << "the frame that draws it, the one after it for what follows changes, and the one after the rest";
  int red = 0;
  for (int x = 10; x < 190; ++x)
    for (int y = 25; y < 55; ++y) red += PixelAt(x, y).r > 150 && PixelAt(x, y).g < 80;
  EXPECT_GT(red, 50) << "the new text is on screen";
}

TEST_F(FramePacerTest, APressKeepsFramesComingWhileHeldAndEachLookIsDrawnOnce) {
  Button* button = image->Owner()->AddComponent<Button>();
  button->SetTargetGraphic(image);
  button->SetPressedColor({0, 0, 1, 1});
  RunFor(1);
  // A finger lands two seconds into a rest: the rest ends there, not at its timeout.
  clock.eventAt = clock.now + 2;
  clock.event = [] { Input::FeedPointerDown(1, {100, 100}); };
  RunFor(3);
  EXPECT_TRUE(button->IsPressed());
  EXPECT_NEAR(ran, 61, 3) << "the rest ended when the finger landed, and frames kept coming while it was held";
  EXPECT_EQ(drawn, 1) << "but only the press changes the picture";
  EXPECT_TRUE(Near(PixelAt(100, 100), {0, 0, 255, 255}));
  Input::FeedPointerUp(1, {100, 100});
  RunFor(2);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_GE(drawn, 1) << "the release is drawn (and the capture above asks for a whole redraw)";
  EXPECT_LE(drawn, 2);
  EXPECT_LE(ran, 4);
  EXPECT_TRUE(Near(PixelAt(100, 100), {255, 255, 255, 255}));
}

TEST_F(FramePacerTest, ATaskDelayIsOneRestOfItsLengthThenTheFrameThatShowsWhatItDid) {
  Recolour(image, 2.0, {0, 1, 0, 1}).Forget();
  size_t rests = clock.rests.size();
  double start = clock.now;
  RunFor(5);
  ASSERT_GT(clock.rests.size(), rests);
  EXPECT_NEAR(clock.rests[rests], 2.0, 1e-6) << "it rests until the delay is due, in one go";
  EXPECT_EQ(drawn, 1);
  EXPECT_LE(ran, 4);
  EXPECT_TRUE(Near(PixelAt(100, 100), {0, 255, 0, 255}));
  EXPECT_GE(clock.now, start + 2);
}

TEST_F(FramePacerTest, AStepStandsForTheFramePeriodsItsRestLasted) {
  RunFor(1);
  Recolour(image, 2.0, {0, 1, 0, 1}).Forget();
  int periods = pacer.Step();  // rests 2 s, then runs the frame that resumes the task
  EXPECT_NEAR(periods, 120, 1);
  EXPECT_EQ(pacer.Step(), 1) << "the next frame follows one period later";
}

TEST_F(FramePacerTest, UnderAFixedStepFramesRunBackToBackWithoutWaitingOrOnePerPeriodOnScreen) {
  Time::SetFixedDelta(1.f / 60.f);
  FramePacer fixed(clock, FramePacer::Mode::FixedSteps);
  size_t rests = clock.rests.size(), sleeps = clock.sleeps.size();
  int64_t drawnBefore = UiRenderer::FramesDrawn();
  double start = clock.now;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(fixed.Step(), 1);
  EXPECT_EQ(fixed.FramesRun(), 100);
  EXPECT_EQ(clock.rests.size(), rests);
  EXPECT_EQ(clock.sleeps.size(), sleeps);
  EXPECT_EQ(clock.now, start) << "no time waited";
  EXPECT_EQ(UiRenderer::FramesDrawn(), drawnBefore) << "frames that change nothing still draw nothing";

  FramePacer watched(clock, FramePacer::Mode::FixedStepsOnScreen);
  for (int i = 0; i < 61; ++i) EXPECT_EQ(watched.Step(), 1);
  EXPECT_NEAR(clock.now - start, 1, 1e-6) << "a window shows one frame a period, never rests";
  EXPECT_EQ(clock.rests.size(), rests);
}

TEST(ActivityWake, AWorkersPostEndsAWaitAndAWakeBeforeTheWaitCounts) {
  Activity::Reset();
  std::thread worker([] { TaskScheduler::Post([] {}); });
  EXPECT_TRUE(Activity::WaitForWake(60)) << "woken by the post, long before the minute";
  worker.join();
  Activity::Wake();
  EXPECT_TRUE(Activity::WaitForWake(60)) << "a wake that came first is not lost";
  EXPECT_FALSE(Activity::WaitForWake(0)) << "and is taken once";
  TaskScheduler::Reset();
}
