// The stamp's outline and the clamp that keeps it on the usable screen, and what it records.
#include "game/album/Stamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../../engine/core/CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Image.h"

namespace {

using engine::Vector2;

// Builds bare stamps without an editor or a canvas, so the geometry and the selection can be
// tested by themselves.
class StampTest : public CoreFixture {
 protected:
  // A _w x _h stamp at _position, turned by _rotation degrees, on a 1080 x 1920 usable screen.
  game::Stamp* MakeStamp(float _w, float _h, float _rotation, Vector2 _position = {0, 0}, float _scale = 1) {
    engine::GameObject* o = engine::GameObject::Create("Stamp");
    o->AddComponent<engine::Image>();
    o->Transform()->SetSizeDelta({_w, _h});
    o->Transform()->SetLocalRotation(_rotation);
    o->Transform()->SetAnchoredPosition(_position);
    auto* stamp = o->AddComponent<game::Stamp>();
    // Two separate materials are passed in, so that the selection test can tell by comparing
    // pointers which one the image draws with.
    stamp->Initialize("Stele", 2, _scale, std::make_shared<engine::Material>(), std::make_shared<engine::Material>(), nullptr);
    // The border is half the screen's size. With the origin in the middle, x runs from -540 to 540
    // and y from -960 to 960.
    stamp->SetBorder({540, 960});
    return stamp;
  }
};

TEST_F(StampTest, CornersAreScaledAndTurnedCounterClockwiseInTheirFixedOrder) {
  // Half the diagonal of the 300 x 300 square, about 212.1: the distance from the centre to each
  // corner.
  const float h = 150 * std::sqrt(2.f);
  struct Case {
    float Rotation, Scale;
    // The order follows the unturned stamp, not where a corner ends up. A quarter turn takes (x,
    // y) to (-y, x), so the first corner goes from (-150, -150) to (150, -150), which is then at
    // the bottom right.
    Vector2 Expected[4];  // bottom-left, top-left, top-right, bottom-right
  } cases[] = {
      {0, 1, {{-150, -150}, {-150, 150}, {150, 150}, {150, -150}}},
      {90, 1, {{150, -150}, {-150, -150}, {-150, 150}, {150, 150}}},
      {45, 1, {{0, -h}, {-h, 0}, {0, h}, {h, 0}}},
      {0, 0.5f, {{-75, -75}, {-75, 75}, {75, 75}, {75, -75}}},
  };
  for (const Case& c : cases) {
    game::Stamp* s = MakeStamp(300, 300, c.Rotation, {0, 0}, c.Scale);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(s->RelativeCorners()[size_t(i)].x, c.Expected[i].x, 1e-3) << c.Rotation << " deg, corner " << i;
      EXPECT_NEAR(s->RelativeCorners()[size_t(i)].y, c.Expected[i].y, 1e-3) << c.Rotation << " deg, corner " << i;
    }
  }
}

TEST_F(StampTest, TheClampKeepsTheTurnedOutlineInsideEveryEdge) {
  const float h = 150 * std::sqrt(2.f);  // half the diagonal of a 300 x 300 stamp
  struct Case {
    const char* What;
    float W, H, Rotation;
    // Where both sides overhang, both shifts are added. A stamp 1200 wide at x = 30 spans -570 to
    // 630: 90 too far right and 30 too far left, so 30 - 90 + 30 = -30. At x = 300 it spans -300
    // to 900, so the right side alone counts and 300 - 360 = -60.
    Vector2 Position, Expected;
  } cases[] = {
      {"inside: unchanged", 300, 300, 30, {100, -200}, {100, -200}},
      {"square, right edge", 300, 300, 0, {500, 0}, {390, 0}},
      {"square, left edge", 300, 300, 0, {-500, 10}, {-390, 10}},
      {"square, top edge", 300, 300, 0, {0, 900}, {0, 810}},
      {"square, bottom edge", 300, 300, 0, {20, -950}, {20, -810}},
      {"45 deg, right edge: the corner touches", 300, 300, 45, {500, 0}, {540 - h, 0}},
      {"45 deg, left edge", 300, 300, 45, {-530, 0}, {-540 + h, 0}},
      {"45 deg, top edge", 300, 300, 45, {0, 950}, {0, 960 - h}},
      {"45 deg, bottom edge", 300, 300, 45, {0, -950}, {0, -960 + h}},
      {"45 deg, top-left corner", 300, 300, 45, {-600, 1000}, {-540 + h, 960 - h}},
      {"90 deg: a wide stamp stands up, right edge", 400, 200, 90, {500, 0}, {440, 0}},
      {"90 deg, top edge", 400, 200, 90, {0, 900}, {0, 760}},
      {"90 deg, left edge", 400, 200, 90, {-500, 0}, {-440, 0}},
      {"90 deg, bottom edge", 400, 200, 90, {0, -900}, {0, -760}},
      {"wider than the screen, centred: both shifts cancel", 1200, 100, 0, {0, 0}, {0, 0}},
      {"wider than the screen, off to the right: both shifts from the same extremes", 1200, 100, 0, {30, 0}, {-30, 0}},
      {"wider than the screen, overhanging only the right", 1200, 100, 0, {300, 0}, {-60, 0}},
  };
  for (const Case& c : cases) {
    game::Stamp* s = MakeStamp(c.W, c.H, c.Rotation);
    // The stamp itself stays at the origin; the position to be clamped is passed in and the
    // corrected one returned, so only size, scale and turn come from the stamp.
    Vector2 p = s->FixAnchoredPosition(c.Position);
    EXPECT_NEAR(p.x, c.Expected.x, 1e-2) << c.What;
    EXPECT_NEAR(p.y, c.Expected.y, 1e-2) << c.What;
  }
}

TEST_F(StampTest, ADamagedScaleIsKeptWithinTheZoomLimits) {
  struct Case {
    // NaN compares false with everything, so a plain pair of comparisons can let it through. Here
    // it has to end at SCALE_MAX, just like infinity.
    float Stored, Expected;
  } cases[] = {
      {0.75f, 0.75f},
      {0.1f, game::Stamp::SCALE_MIN},
      {7.0f, game::Stamp::SCALE_MAX},
      {std::numeric_limits<float>::quiet_NaN(), game::Stamp::SCALE_MAX},
      {std::numeric_limits<float>::infinity(), game::Stamp::SCALE_MAX},
  };
  for (const Case& c : cases) {
    game::Stamp* s = MakeStamp(300, 300, 0, {0, 0}, c.Stored);
    EXPECT_FLOAT_EQ(s->Scale(), c.Expected) << c.Stored;
    // The transform must hold the corrected scale as well, or the stamp would be drawn at a size
    // other than the one it reports.
    EXPECT_FLOAT_EQ(s->Transform()->LocalScale().x, c.Expected) << c.Stored;
  }
}

TEST_F(StampTest, SaveDumpRecordsTheItemThePlaceTheScaleAndTheTurnIn0To360) {
  // The turn goes in as -90 and has to be recorded as 270, the same direction within 0 to 360. The
  // category and index expected below are those MakeStamp gives every stamp.
  game::Stamp* s = MakeStamp(300, 300, -90, {120, -40}, 0.6f);
  game::Stamp::StampData d = s->SaveDump();
  EXPECT_EQ(d.Category, "Stele");
  EXPECT_EQ(d.Index, 2);
  EXPECT_FLOAT_EQ(d.X, 120);
  EXPECT_FLOAT_EQ(d.Y, -40);
  EXPECT_FLOAT_EQ(d.Scale, 0.6f);
  EXPECT_NEAR(d.Rotation, 270, 1e-3);
}

TEST_F(StampTest, OneStampIsSelectedAtATimeAndSelectingTheSelectedOneDeselectsIt) {
  game::Stamp* a = MakeStamp(300, 300, 0);
  game::Stamp* b = MakeStamp(300, 300, 0);
  std::vector<bool> heardA;
  a->OnSetActive.Subscribe([&](bool _on) { heardA.push_back(_on); });
  a->Select();
  EXPECT_EQ(game::Stamp::CurrentStamp(), a);
  b->Select();
  EXPECT_EQ(game::Stamp::CurrentStamp(), b);
  EXPECT_FALSE(a->Active());
  EXPECT_TRUE(b->Active());
  // Selecting works as a toggle: a second call on the current stamp clears the selection, so code
  // that wants a stamp selected must not call it twice.
  b->Select();
  EXPECT_EQ(game::Stamp::CurrentStamp(), nullptr);
  EXPECT_FALSE(b->Active());
  a->Select();
  game::Stamp::DeselectAllStamps();
  EXPECT_EQ(game::Stamp::CurrentStamp(), nullptr);
  // What a hears: its own selection, losing it to b, its second selection, and the general
  // deselect. The two changes of b that leave a alone add nothing.
  EXPECT_EQ(heardA, (std::vector<bool>{true, false, true, false}));
  // The selected stamp draws with the pulse material and shows its glow.
  a->Select();
  auto* image = a->Owner()->GetComponent<engine::Image>();
  auto* glow = a->Owner()->FindChild("Glow");
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->ActiveSelf());
  // Taken while a is selected, so this is the material that must be gone after Deselect.
  const auto pulse = image->GetMaterial();
  a->Deselect();
  EXPECT_NE(image->GetMaterial(), pulse);
  EXPECT_FALSE(glow->ActiveSelf());
  // A destroyed selected stamp is no longer current.
  b->Select();
  // The current stamp is shared by all stamps, so it must be cleared when its object goes, or
  // later calls would reach a destroyed stamp.
  engine::GameObject::DestroyImmediate(b->Owner());
  EXPECT_EQ(game::Stamp::CurrentStamp(), nullptr);
}

}  // namespace
