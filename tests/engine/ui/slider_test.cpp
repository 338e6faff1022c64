/*
 * Checks a Slider's value rules, how the value is shown by the fill and handle anchors, and how
 * touches turn into values. SetUp builds one slider for each test and journals its notifications
 * in heard, which the tests clear before a step whose notifications they count. With the track
 * from 250 to 750, a value v in 0..1 puts the handle at 250 + 500 * v.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

// A 500-wide track from x = 250 to 750 at y = 500, with a fill and a 40-wide handle.
class SliderTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* o = MakeBox("Volume", canvas, {500, 500}, {500, 60});
    GameObject* fillArea = GameObject::Create("Fill Area", o);
    fillArea->Transform()->Stretch();
    fill = GameObject::Create("Fill", fillArea)->Transform();
    fill->Stretch();
    GameObject* handleArea = GameObject::Create("Handle Slide Area", o);
    handleArea->Transform()->Stretch();
    GameObject* h = MakeBox("Handle", handleArea, {0, 30}, {40, 60});
    handle = h->Transform();
    slider = o->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // Attached after the rects are set, so heard holds nothing from the setup itself.
    slider->OnValueChanged.AddListener([this](float _v) { heard.push_back(_v); });
  }
  float HandleX() { return CenterOf(handle->Owner()).x; }
  Slider* slider = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* handle = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndNotifiedUnlessAskedNotTo) {
  struct Case {
    float Min, Max;
    bool Whole;
    float Set;
    float Expected;
  } cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 3.f, 1.f},   {0, 1, false, -1.f, 0.f},
      {0, 10, true, 6.4f, 6.f},    {0, 10, true, 6.6f, 7.f},  {2, 4, false, 0.f, 2.f},
  };
  for (const Case& c : cases) {
    // Start at the case's minimum, so that the number of notifications can be foretold: a result
    // equal to Min is no change and notifies nobody. Setting 0 in 2..4 clamps to 2, which is
    // already the value.
    slider->SetValueWithoutNotify(c.Min);
    slider->SetMinValue(c.Min);
    slider->SetMaxValue(c.Max);
    slider->SetWholeNumbers(c.Whole);
    // Drops whatever the changes of range may have reported.
    heard.clear();
    slider->SetValue(c.Set);
    EXPECT_FLOAT_EQ(slider->Value(), c.Expected) << c.Set << " in " << c.Min << ".." << c.Max;
    EXPECT_EQ(heard.size(), c.Expected == c.Min ? 0u : 1u) << "only a real change notifies";
  }
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  slider->SetWholeNumbers(false);
  heard.clear();
  slider->SetValueWithoutNotify(0.75f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
  EXPECT_TRUE(heard.empty());
}

TEST_F(SliderTest, FillAndHandleShowTheValue) {
  slider->SetValueWithoutNotify(0.3f);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.3f);
  EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.f);
  EXPECT_NEAR(HandleX(), 250 + 0.3f * 500, 0.01f);
  // The fill now grows from the right, from 1 - 0.3 = 0.7 up to 1, and the handle stands 150 units
  // left of the right end, at 600.
  slider->SetDirection(SliderDirection::RightToLeft);
  EXPECT_FLOAT_EQ(fill->AnchorMin().x, 0.7f);
  EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1.f);
  EXPECT_NEAR(HandleX(), 750 - 0.3f * 500, 0.01f);
}

TEST_F(SliderTest, TappingTheTrackJumpsAndDraggingFollowsTheFinger) {
  // (375 - 250) / 500 = 0.25.
  Tap({375, 500});
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4);
  ASSERT_EQ(heard.size(), 1u);

  // Grab the handle a little right of its centre and drag: the handle keeps that offset.
  float grabX = HandleX() + 10;
  Press({grabX, 500});
  EXPECT_NEAR(slider->Value(), 0.25f, 1e-4) << "pressing the handle does not move it";
  MoveTo({grabX + 100, 500});
  // 100 units of a 500 wide track add 0.2.
  EXPECT_NEAR(slider->Value(), 0.45f, 1e-4);
  MoveTo({2000, 500});
  EXPECT_FLOAT_EQ(slider->Value(), 1.f) << "past the end clamps";
  Release({2000, 500});

  slider->SetInteractable(false);
  // Would set 0.1 if the slider still took input.
  Tap({300, 500});
  EXPECT_FLOAT_EQ(slider->Value(), 1.f);
}

}  // namespace
