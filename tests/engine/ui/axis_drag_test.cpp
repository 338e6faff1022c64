/*
 * Checks the arithmetic that turns a finger position into a value from 0 to 1 along a track, and
 * back into the span a handle covers. The plain tests feed AxisDrag's static functions a fixed
 * rectangle. The fixture tests use real objects and one AxisDrag, which remembers between Press
 * and Move how far from the handle's centre the finger took hold. An empty optional means there is
 * no value to apply, either because the input gives none or because the press only took hold of
 * the handle.
 */
#include "engine/ui/AxisDrag.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

using D = SliderDirection;

// A 200 x 40 track centred on its pivot, as a rectangle's own space gives it.
constexpr Rect TRACK{-100, -20, 200, 40};
// Both non-finite constants stand for positions that must yield no value at all; clamping them
// into the range would make the handle jump.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

// The value is the distance of the point from the handle centre's first place, divided by the
// travel, which is the track length times (1 - HandleSize). With size 0.25 on the 200 track, x =
// 25 is 100 past -75, and 100 / 150 gives 2/3; a reversed direction takes that from 1. When the
// travel is zero the division has no answer, so an empty track or a full-length handle gives no
// value.
TEST(AxisDrag, MapsAPointOnTheAxisToTheValueThatPutsTheHandleCentreThere) {
  struct Case {
    const char* Name;
    Rect Track;
    Vector2 Point;
    D Direction;
    float HandleSize;
    std::optional<float> Expected;
  } cases[] = {
      {"left end", TRACK, {-100, 0}, D::LeftToRight, 0, 0.f},
      {"middle", TRACK, {0, 0}, D::LeftToRight, 0, 0.5f},
      {"three quarters", TRACK, {50, 0}, D::LeftToRight, 0, 0.75f},
      {"reversed", TRACK, {50, 0}, D::RightToLeft, 0, 0.25f},
      {"reversed left end", TRACK, {-100, 0}, D::RightToLeft, 0, 1.f},
      {"vertical", TRACK, {0, 10}, D::BottomToTop, 0, 0.75f},
      {"vertical reversed", TRACK, {0, 10}, D::TopToBottom, 0, 0.25f},
      {"the other axis is ignored", TRACK, {999, 0}, D::BottomToTop, 0, 0.5f},
      {"past the end clamps", TRACK, {500, 0}, D::LeftToRight, 0, 1.f},
      {"before the start clamps", TRACK, {-500, 0}, D::LeftToRight, 0, 0.f},
      {"reversed past the end clamps", TRACK, {0, 90}, D::TopToBottom, 0, 0.f},
      // A handle a quarter of the track long travels 150: its centre runs from -75 to 75.
      {"long handle middle", TRACK, {0, 0}, D::LeftToRight, 0.25f, 0.5f},
      {"long handle at its first place", TRACK, {-75, 0}, D::LeftToRight, 0.25f, 0.f},
      {"long handle under the first end", TRACK, {-100, 0}, D::LeftToRight, 0.25f, 0.f},
      {"long handle at its last place", TRACK, {75, 0}, D::LeftToRight, 0.25f, 1.f},
      {"long handle two thirds", TRACK, {25, 0}, D::LeftToRight, 0.25f, 2 / 3.f},
      {"long handle reversed", TRACK, {25, 0}, D::RightToLeft, 0.25f, 1 / 3.f},
      {"a track off the origin", {300, 0, 400, 10}, {400, 5}, D::LeftToRight, 0, 0.25f},
      {"a track of no width", {0, -20, 0, 40}, {0, 0}, D::LeftToRight, 0, std::nullopt},
      {"no width, but height along the axis", {0, -20, 0, 40}, {0, 0}, D::BottomToTop, 0, 0.5f},
      {"a track of no height", {-100, 0, 200, 0}, {0, 0}, D::TopToBottom, 0, std::nullopt},
      {"a handle as long as the track", TRACK, {0, 0}, D::LeftToRight, 1, std::nullopt},
      {"a point that is not a number", TRACK, {NOT_A_NUMBER, 0}, D::LeftToRight, 0, std::nullopt},
      {"an infinite point", TRACK, {0, -INFINITE}, D::BottomToTop, 0.2f, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::optional<float> got = AxisDrag::ValueAt(c.Track, c.Point, c.Direction, c.HandleSize);
    // Presence is compared before the number, and a mismatch ends the test here, so an empty
    // optional is never read below.
    ASSERT_EQ(got.has_value(), c.Expected.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.Expected, 1e-5);
    }
  }
}

// The span starts at value times (1 - HandleSize), with the value first taken from 1 for a
// reversed direction. For 0.25 right to left at size 0.5 that is 0.75 * 0.5 = 0.375, and adding
// the size gives 0.875.
TEST(AxisDrag, TheHandleSpanStartsAtTheDirectionsStartAndTheFingerOnItsCentreGivesTheValueBack) {
  struct Case {
    float Value;
    D Direction;
    float HandleSize;
    float Min, Max;
  } cases[] = {
      {0.3f, D::LeftToRight, 0, 0.3f, 0.3f},  {0.3f, D::RightToLeft, 0, 0.7f, 0.7f},
      {0.5f, D::BottomToTop, 0.2f, 0.4f, 0.6f}, {0, D::TopToBottom, 0.2f, 0.8f, 1},
      {1, D::BottomToTop, 0.2f, 0.8f, 1},       {0.25f, D::RightToLeft, 0.5f, 0.375f, 0.875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Value << " " << EnumNames<D>::Names[int(c.Direction)] << " size " << c.HandleSize);
    auto [from, to] = AxisDrag::HandleSpan(c.Value, c.Direction, c.HandleSize);
    EXPECT_NEAR(from, c.Min, 1e-6);
    EXPECT_NEAR(to, c.Max, 1e-6);
    // The finger at the handle's centre reads the same value back.
    float centre = (from + to) * 0.5f;
    // The centre is a fraction of the track and has to become a point in the track's own space.
    // For the last case 0.625 becomes x = -100 + 125 = 25; the centre's travel runs from -50 to
    // 50, so 0.75 of it is covered, which reversed is 0.25 again.
    Vector2 at = AxisOf(c.Direction) == 0 ? Vector2{TRACK.x + centre * TRACK.width, 0}
                                          : Vector2{0, TRACK.y + centre * TRACK.height};
    std::optional<float> back = AxisDrag::ValueAt(TRACK, at, c.Direction, c.HandleSize);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(*back, c.Value, 1e-5);
  }
}

// A bar 400 wide from x = 340 to 740 at y = 500; its handle covers the first quarter (x 340 to 440).
class AxisDragOnObjects : public InputFixture {
 protected:
  // The anchors alone size the handle: a zero size delta makes it fill 0 to 0.25 of the bar,
  // matching the 0.25 given to the track. Its centre starts at x = 390 and can travel 300, up to
  // 690.
  void SetUp() override {
    InputFixture::SetUp();
    GameObject* bar = MakeRect("Bar", MakeCanvas("Canvas"), {540, 500}, {400, 40});
    handle = GameObject::Create("Handle", bar)->Transform();
    handle->SetAnchorMin({0, 0});
    handle->SetAnchorMax({0.25f, 1});
    handle->SetSizeDelta({0, 0});
    track = {bar->Transform(), handle, D::LeftToRight, 0.25f};
  }
  RectTransform* handle = nullptr;
  AxisTrack track;
  // Holds the grip offset between calls, so a Move is only meaningful after a Press on the same
  // object.
  AxisDrag drag;
};

// Press and Move only return values; nothing here writes them to the handle, which stays at x 340
// to 440 throughout. The fallback of -1 lies outside the value range, so an unexpectedly empty
// result fails the comparison.
TEST_F(AxisDragOnObjects, APressOnTheHandleKeepsTheFingersOffsetAndOneElsewhereBringsTheHandleUnderIt) {
  EXPECT_FALSE(drag.Press(track, {400, 500}).has_value()) << "taking hold of the handle moves nothing";
  // Held 10 right of its centre: with the finger at 500 the centre is at 490, 100 into its 300 of travel.
  EXPECT_NEAR(drag.Move(track, {500, 500}).value_or(-1), 1 / 3.f, 1e-5);
  EXPECT_NEAR(drag.Move(track, {400, 900}).value_or(-1), 0, 1e-5) << "only the axis counts";

  // A press on the bar away from the handle forgets the old hold.
  EXPECT_NEAR(drag.Press(track, {640, 500}).value_or(-1), 250 / 300.f, 1e-5);
  // The finger is 310 past the first centre, more than the 300 of travel, so the value stops at 1.
  EXPECT_NEAR(drag.Move(track, {700, 500}).value_or(-1), 1, 1e-5);

  // Without a handle every press follows the finger.
  AxisTrack bare = track;
  bare.Handle = nullptr;
  // With a handle, x = 390 would be a hold and return nothing. Without one the same press gives a
  // value, 0, as that is the first place of the centre.
  EXPECT_NEAR(drag.Press(bare, {390, 500}).value_or(-1), 0, 1e-5);
}

// Parts are tried in order, and both null entries and parts without a parent are passed over. The
// handle's parent is the bar, so the bar wins wherever the handle stands in the list.
TEST_F(AxisDragOnObjects, TheTrackIsTheParentOfTheFirstPartThatHasOne) {
  GameObject* loose = GameObject::Create("Loose");
  auto* own = loose->AddComponent<Graphic>();
  EXPECT_EQ(AxisDrag::TrackOf(*own, {handle}), track.Track);
  EXPECT_EQ(AxisDrag::TrackOf(*own, {nullptr, loose->Transform(), handle}), track.Track) << "a root part has no parent";
  EXPECT_EQ(AxisDrag::TrackOf(*own, {nullptr}), loose->Transform()) << "no part: its own rectangle";
}

}  // namespace
