#include "game/menus/Spinner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../ui/ControlFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"

using game::Spinner;

namespace {

constexpr float PI = 3.14159265f;

// ---- angles and ticks ----

TEST(SpinnerAngles, GetAngleIsCounterClockwisePositiveFromTheSecondVectorToTheFirst) {
  struct Case {
    engine::Vector2 A, B;
    float Degrees;
  };
  const std::vector<Case> cases{
      {{0, 1}, {1, 0}, 90},      // up is a quarter turn counter-clockwise of right
      {{1, 0}, {0, 1}, -90},     // and right a quarter turn clockwise of up
      {{1, 1}, {1, 0}, 45},
      {{1, -1}, {1, 0}, -45},
      {{-1, 0.01f}, {1, 0}, 179.43f},  // nearly half a turn, either way round by the sign
      {{-1, -0.01f}, {1, 0}, -179.43f},
      {{3, 0}, {1, 0}, 0},       // lengths do not matter
      {{0, 0}, {1, 0}, 0},       // no direction, no angle
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Spinner::GetAngle(c.A, c.B), c.Degrees, 0.01f) << c.A.x << "," << c.A.y << " from " << c.B.x << "," << c.B.y;
}

TEST(SpinnerAngles, AngleDirIsTheSignOfTheCrossProductAlongUp) {
  const engine::Vector3 down{0, 0, -1};
  EXPECT_EQ(Spinner::AngleDir({1, 0}, {0, -1}, down), 1) << "the target clockwise of forward, seen with up into the screen";
  EXPECT_EQ(Spinner::AngleDir({1, 0}, {0, 1}, down), -1);
  EXPECT_EQ(Spinner::AngleDir({1, 0}, {2, 0}, down), 0) << "parallel";
  EXPECT_EQ(Spinner::AngleDir({1, 0}, {-1, 0}, down), 0) << "opposite";
  EXPECT_EQ(Spinner::AngleDir({1, 0}, {0, 1}, {0, 0, 1}), 1) << "the other up flips it";
}

TEST(SpinnerAngles, ATickSoundsWhenASixtyDegreeMarkPassesEitherWayAndAcrossZero) {
  struct Case {
    float From, To;
    bool Ticks;
  };
  const std::vector<Case> cases{
      {59, 61, true},   {61, 59, true},       // counter-clockwise, clockwise over 60
      {179, 181, true}, {181, 179, true},
      {299, 301, true}, {301, 299, true},
      {359, 1, true},   {1, 359, true},       // over 0/360 both ways
      {355, 0, true},   {0, 355, true},       // onto and off the 0 mark
      {10, 20, false},  {20, 10, false},      // inside a sector
      {350, 355, false}, {355, 350, false},   // inside the last sector, no false tick from the wrap
      {61, 119, false}, {119, 61, false},
      {42, 42, false},                        // standing still
  };
  for (const Case& c : cases) EXPECT_EQ(Spinner::CrossesTick(c.From, c.To), c.Ticks) << c.From << " -> " << c.To;
}

// ---- the wheel under a finger ----

// A wheel of the default speeds in the middle of the 1080 x 1920 screen, with a finger that goes round
// its centre.
class SpinnerTest : public ControlFixture {
 protected:
  void Make(const std::string& _speeds = "", float _rotation = 0) {
    canvas = Build(R"(<Object name="Wheel"><RectTransform sizeDelta="800 800" rotation=")" + std::to_string(_rotation) +
                   R"("/><Image/><Spinner )" + _speeds +
                   R"(/></Object>)");
    wheel = canvas->Find("Wheel")->GetComponent<Spinner>();
    wheel->OnSpinningChanged.Subscribe([this](bool _on) { changes.push_back(_on); });
    Frames(1);
  }
  static engine::Vector2 OnCircle(float _degrees) {
    float a = _degrees * PI / 180;
    return {540 + 300 * std::cos(a), 960 + 300 * std::sin(a)};
  }
  // Presses at _from degrees (counter-clockwise from the right), turns by _step degrees a frame for
  // _frames frames and lets go.
  void Flick(float _from, float _step, int _frames) {
    engine::Input::FeedPointerDown(1, OnCircle(_from));
    Frames(1);
    float at = _from;
    for (int i = 0; i < _frames; ++i) {
      at += _step;
      engine::Input::FeedPointerMove(1, OnCircle(at));
      Frames(1);
    }
    engine::Input::FeedPointerUp(1, OnCircle(at));
    Frames(1);
  }
  float Rotation() const { return wheel->Transform()->LocalEulerZ(); }

  engine::GameObject* canvas = nullptr;
  Spinner* wheel = nullptr;
  std::vector<bool> changes;
};

TEST_F(SpinnerTest, TheWheelFollowsTheFingerRoundItsCentre) {
  Make();
  engine::Input::FeedPointerDown(1, OnCircle(0));
  Frames(1);
  EXPECT_TRUE(wheel->Pressed());
  engine::Input::FeedPointerMove(1, OnCircle(40));
  Frames(1);
  EXPECT_NEAR(Rotation(), 40, 0.05f);
  engine::Input::FeedPointerMove(1, OnCircle(-30));
  Frames(1);
  EXPECT_NEAR(Rotation(), 330, 0.05f) << "back past where it started";
  engine::Input::FeedPointerUp(1, OnCircle(-30));
  Frames(1);
  EXPECT_FALSE(wheel->Pressed());
}

TEST_F(SpinnerTest, ASlowTurnIsAnInvalidSpinAndTheWheelStaysWhereTheFingerLeftIt) {
  Make();
  engine::LogCapture log;
  // 0.7 x 1 / 1.6 = 0.4375 degrees in the last frame is the least that spins.
  Flick(0, 0.4f, 50);
  EXPECT_TRUE(log.Contains("release angle: 0.64"));
  EXPECT_EQ(log.Count("invalid spin"), 1);
  EXPECT_FALSE(wheel->Spinning());
  EXPECT_TRUE(wheel->Interactable()) << "it can be grabbed again";
  EXPECT_TRUE(changes.empty());
  float left = Rotation();
  EXPECT_NEAR(left, 20, 0.05f);
  Frames(30);
  EXPECT_FLOAT_EQ(Rotation(), left);

  Flick(20, 0.5f, 4);  // 0.8 after the factor: just enough
  EXPECT_TRUE(wheel->Spinning());
  EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(SpinnerTest, AFlickStartsWithItsLastTurnTimesTheFactorChangedByAtMostATenth) {
  Make();
  engine::Random::Seed(7);
  std::vector<float> speeds;
  for (int i = 0; i < 12; ++i) {
    float step = i % 2 ? -3.f : 3.f;  // counter-clockwise, then clockwise
    Flick(0, step, 5);
    ASSERT_TRUE(wheel->Spinning());
    float speed = wheel->SpinSpeed();
    EXPECT_EQ(speed > 0, step > 0) << "the wheel turns the way it was flicked";
    EXPECT_GE(std::fabs(speed), 3 * 1.6f * 0.9f - 0.02f);  // the finger's positions are whole pixels
    EXPECT_LE(std::fabs(speed), 3 * 1.6f * 1.1f + 0.02f);
    speeds.push_back(std::fabs(speed));
    while (wheel->Spinning()) Frames(30);
  }
  EXPECT_GT(*std::max_element(speeds.begin(), speeds.end()) - *std::min_element(speeds.begin(), speeds.end()), 0.05f)
      << "the random change is drawn per flick";
}

TEST_F(SpinnerTest, AVeryFastFlickIsHeldToTheMaximumBeforeTheRandomChange) {
  Make();
  engine::Random::Seed(3);
  engine::LogCapture log;
  for (float step : {40.f, -40.f, 60.f, -60.f, 25.f, -25.f}) {
    Flick(0, step, 3);
    ASSERT_TRUE(wheel->Spinning());
    EXPECT_GE(std::fabs(wheel->SpinSpeed()), 9 - 1e-3f) << step;
    EXPECT_LE(std::fabs(wheel->SpinSpeed()), 11 + 1e-3f) << step;
    EXPECT_EQ(wheel->SpinSpeed() > 0, step > 0) << step;
    while (wheel->Spinning()) Frames(60);
  }
  EXPECT_EQ(log.Count("Wheel spin speed: "), 6);
}

// A tap presses and lets go within one frame, so the wheel never reads a turn for it: the turn of the
// flick before must not be taken for it (and grow by the factor each time).
TEST_F(SpinnerTest, ATapAfterASpinIsAnInvalidSpinNotTheLastFlickAgain) {
  Make();
  Flick(0, 5, 3);
  ASSERT_TRUE(wheel->Spinning());
  while (wheel->Spinning()) Frames(60);
  engine::LogCapture log;
  engine::Input::FeedPointerDown(1, OnCircle(90));
  engine::Input::FeedPointerUp(1, OnCircle(90));
  Frames(1);
  EXPECT_FALSE(wheel->Spinning());
  EXPECT_EQ(log.Count("invalid spin"), 1);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(SpinnerTest, TheWheelTakesNoFingerWhileItSpins) {
  Make();
  Flick(0, 5, 3);
  ASSERT_TRUE(wheel->Spinning());
  EXPECT_FALSE(wheel->Interactable());
  engine::Input::FeedPointerDown(1, OnCircle(90));
  Frames(1);
  EXPECT_FALSE(wheel->Pressed());
  engine::Input::FeedPointerUp(1, OnCircle(90));
  Frames(1);
  EXPECT_EQ(changes, std::vector<bool>{true}) << "no second spin from a release while it turns";
}

TEST_F(SpinnerTest, ARandomSpinLiesBetweenTheBoundsEitherWayRound) {
  Make(R"(minReleaseSpeed="6" maxReleaseSpeed="14")");
  engine::Random::Seed(11);
  int clockwise = 0;
  for (int i = 0; i < 40; ++i) {
    wheel->StartRandomSpin();
    float speed = wheel->SpinSpeed();
    EXPECT_GE(std::fabs(speed), 6);
    EXPECT_LE(std::fabs(speed), 14);
    clockwise += speed < 0;
    while (wheel->Spinning()) Frames(60);
  }
  EXPECT_GT(clockwise, 5);
  EXPECT_LT(clockwise, 35);
  EXPECT_EQ(changes.size(), 80u) << "each spin raised its start and its end";
}

TEST_F(SpinnerTest, TenDegreesAFrameLosingOneASecondLastsTenSeconds) {
  Make(R"(minReleaseSpeed="10" maxReleaseSpeed="10")");
  wheel->StartRandomSpin();
  ASSERT_NEAR(std::fabs(wheel->SpinSpeed()), 10, 1e-4f);
  int frames = 0;
  while (wheel->Spinning() && frames < 2000) Frames(1), ++frames;
  EXPECT_NEAR(frames, 600, 2);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_TRUE(wheel->Interactable());
}

// The same spin at 30, 60 and 144 frames a second stops at the same angle after the same time.
TEST_F(SpinnerTest, TheSpinStopsAtTheSameAngleAndTimeAtAnyFrameRate) {
  Make(R"(minReleaseSpeed="8" maxReleaseSpeed="8" spinSpeedLostPerSecond="2")");
  struct Run {
    float Seconds, Turned;
  };
  auto spin = [&](float _dt) {
    engine::Time::SetFixedDelta(_dt);
    engine::Random::Seed(5);  // the same direction every time
    wheel->StartRandomSpin();
    float turned = 0, last = wheel->Transform()->LocalRotation(), seconds = 0;
    while (wheel->Spinning() && seconds < 60) {
      engine::FrameLoop::RunFrame(_dt);
      float now = wheel->Transform()->LocalRotation();
      float step = std::remainder(now - last, 360.f);
      turned += step;
      last = now;
      seconds += _dt;
    }
    return Run{seconds, turned};
  };
  Run at60 = spin(1.f / 60);
  EXPECT_NEAR(at60.Seconds, 4, 0.05f);
  EXPECT_NEAR(std::fabs(at60.Turned), 8 * 60 * 4 / 2.f, 10) << "the area under the speed, at 60 a second";
  for (float dt : {1.f / 30, 1.f / 144, 1.f / 20}) {
    Run other = spin(dt);
    EXPECT_NEAR(other.Seconds, at60.Seconds, 0.06f) << 1 / dt << " a second";
    EXPECT_NEAR(other.Turned, at60.Turned, 0.015f * std::fabs(at60.Turned)) << 1 / dt << " a second";
  }
}

TEST_F(SpinnerTest, AFlickMeansTheSameAtAnyFrameRate) {
  Make();
  engine::Random::Seed(9);
  // 120 degrees a second of finger movement: 2 a frame at 60 a second, 4 at 30.
  Flick(0, 2, 6);
  float at60 = wheel->ReleaseAngle();
  while (wheel->Spinning()) Frames(60);
  engine::Time::SetFixedDelta(1.f / 30);
  engine::Input::FeedPointerDown(1, OnCircle(0));
  engine::FrameLoop::RunFrame(1.f / 30);
  for (int i = 1; i <= 3; ++i) {
    engine::Input::FeedPointerMove(1, OnCircle(4.f * float(i)));
    engine::FrameLoop::RunFrame(1.f / 30);
  }
  engine::Random::Seed(9);
  engine::Input::FeedPointerUp(1, OnCircle(12));
  engine::FrameLoop::RunFrame(1.f / 30);
  ASSERT_TRUE(wheel->Spinning());
  EXPECT_NEAR(std::fabs(wheel->ReleaseAngle()), std::fabs(at60), 0.02f);
}

// Every tick asks for "Wheel SFX"; with no audio manager here each one is a logged failure to count.
TEST_F(SpinnerTest, TheWheelTicksAtEachMarkItPassesEitherWayButNotAtItsFirstLook) {
  engine::LogCapture log;
  auto ticks = [&] { return log.Count("Wheel SFX"); };
  Make("", 30.5f);  // resting between two marks, as the game's wheel does; no step lands on a mark
  Frames(3);
  EXPECT_EQ(ticks(), 0) << "no tick for the authored rotation";
  auto turn = [&](float _from, float _by) {
    engine::Input::FeedPointerDown(1, OnCircle(_from));
    Frames(1);
    for (int i = 1; i <= int(std::fabs(_by)); ++i) {
      engine::Input::FeedPointerMove(1, OnCircle(_from + (_by > 0 ? 1.f : -1.f) * float(i)));
      Frames(1);
    }
    engine::Input::FeedPointerMove(1, OnCircle(_from + _by));  // held still at the end: no flick
    Frames(2);
    engine::Input::FeedPointerUp(1, OnCircle(_from + _by));
    Frames(1);
  };
  turn(0, 130);  // 30.5 -> 160.5: over 60 and 120
  EXPECT_EQ(ticks(), 2);
  turn(0, -130);  // back to 30.5
  EXPECT_EQ(ticks(), 4);
  turn(0, -100);  // 30.5 -> 290.5 clockwise: over 0/360 and 300
  EXPECT_EQ(ticks(), 6);
  turn(0, 100);  // 290.5 -> 30.5 counter-clockwise: over 300 and 0/360
  EXPECT_EQ(ticks(), 8);
  EXPECT_FALSE(wheel->Spinning());
}

TEST_F(SpinnerTest, ASpinningWheelKeepsTheLoopAwakeAndAStillOneLetsItRest) {
  Make();
  Frames(3);
  EXPECT_EQ(engine::Activity::NextFrameIn(), engine::Activity::NEVER) << "a still wheel needs no frames";
  wheel->StartRandomSpin();
  Frames(1);
  EXPECT_EQ(engine::Activity::NextFrameIn(), 0);
  while (wheel->Spinning()) Frames(30);
  Frames(3);
  EXPECT_EQ(engine::Activity::NextFrameIn(), engine::Activity::NEVER);
}

}  // namespace
