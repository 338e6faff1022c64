/*
 * Checks EaseValue in three ways: rules shared by every curve in ALL, known values at chosen
 * times, and how far the overshooting curves leave the 0 to 1 range. It is called with just a
 * curve and a time, so no clock or tween takes part.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Ease;
using engine::EaseValue;

namespace {

// The list is kept by hand: a curve missing here skips the shared checks without any failure.
constexpr Ease ALL[] = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,     Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,     Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,
    Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,     Ease::InOutBack,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndIsContinuous) {
  for (Ease e : ALL) {
    SCOPED_TRACE(int(e));
    EXPECT_EQ(EaseValue(e, 0), 0);
    EXPECT_EQ(EaseValue(e, 1), 1);
    EXPECT_EQ(EaseValue(e, -0.5f), 0) << "clamped below";
    EXPECT_EQ(EaseValue(e, 1.5f), 1) << "clamped above";
    // Circular curves are vertical at one end, so "near" is generous.
    EXPECT_NEAR(EaseValue(e, 0.001f), 0, 0.05f);
    // InCirc is a tight case: 1 - sqrt(1 - 0.999 * 0.999) is about 0.955, just inside the 0.05
    // allowed.
    EXPECT_NEAR(EaseValue(e, 0.999f), 1, 0.05f);
    // No jumps: neighbouring samples stay close (elastic curves are the steepest).
    for (int i = 0; i < 1000; ++i) {
      float a = EaseValue(e, i / 1000.f), b = EaseValue(e, (i + 1) / 1000.f);
      ASSERT_LT(std::abs(b - a), 0.05f) << "at " << i;
    }
  }
}

TEST(Ease, KnownValues) {
  // In and Out curves mirror each other, in(t) = 1 - out(1 - t): OutBounce gives 0.765625 at 0.5,
  // so InBounce gives 0.234375.
  struct Case {
    Ease E;
    float T, Value;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InBack, 0.5f, -0.0876975f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EaseValue(c.E, c.T), c.Value, 1e-5) << int(c.E) << " at " << c.T;
}

TEST(Ease, BackAndElasticOvershoot) {
  float maxOutBack = 0, minInBack = 0, maxOutElastic = 0;
  for (int i = 0; i <= 100; ++i) {
    float t = i / 100.f;
    maxOutBack = std::max(maxOutBack, EaseValue(Ease::OutBack, t));
    minInBack = std::min(minInBack, EaseValue(Ease::InBack, t));
    maxOutElastic = std::max(maxOutElastic, EaseValue(Ease::OutElastic, t));
  }
  // The peaks come from 101 samples, which can fall beside the true extreme, hence the tolerance.
  EXPECT_NEAR(maxOutBack, 1.1f, 0.01f);
  EXPECT_NEAR(minInBack, -0.1f, 0.01f);
  EXPECT_GT(maxOutElastic, 1.3f);
}

}  // namespace
