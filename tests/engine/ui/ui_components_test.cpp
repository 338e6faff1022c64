/*
 * Loads one scene text that holds controls and layout components and checks that their attributes
 * reach the live objects. SetUp registers the component types, the test loads the scene and runs
 * frames, then each object is found by its path and its fields are read. Several checks look at an
 * effect instead of the field, such as an anchor or a label text, which shows that the component
 * also acted on what it loaded.
 */
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class UiComponentsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The scene text names components by element, so the types have to be registered before a
    // scene is loaded.
    RegisterRenderComponents();
    RegisterUiComponents();
  }
};

TEST_F(UiComponentsTest, ControlsAndLayoutLoadFromSceneFilesWithTheirFields) {
  // References are written as full paths from the root object, and several point ahead to objects
  // that come later in the text, such as the slider's handle and the scroll content. They can be
  // resolved only once those objects exist. Attributes left out keep the component's defaults,
  // which the target graphic and padding checks rely on.
  AddScene("Controls", R"(<Scene>
    <Object name="Canvas"><Canvas/><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
      <Object name="Play"><Image/><Button interactable="false" pressedColor="#808080FF"/></Object>
      <Object name="Choices"><ToggleGroup allowSwitchOff="false"/>
        <Object name="Yes"><Image/><Toggle group="Canvas/Choices"/></Object>
        <Object name="No"><Image/><Toggle group="Canvas/Choices" isOn="true"/></Object>
      </Object>
      <Object name="Volume"><Image/><Slider minValue="0" maxValue="10" wholeNumbers="true" value="4"
          direction="BottomToTop" handleRect="Canvas/Volume/Handle"/>
        <Object name="Handle"/>
      </Object>
      <Object name="Row"><RectTransform sizeDelta="600 100"/>
        <HorizontalLayoutGroup spacing="10" childAlignment="MiddleCenter"><padding left="20" top="5"/></HorizontalLayoutGroup>
        <Object name="A"><RectTransform sizeDelta="50 50"/></Object>
        <Object name="B"><RectTransform sizeDelta="50 50"/><LayoutElement ignoreLayout="true"/></Object>
      </Object>
      <Object name="Photo"><AspectRatioFitter aspectMode="WidthControlsHeight" aspectRatio="2"/></Object>
      <Object name="Scroll"><Image/><ScrollView content="Canvas/Scroll/Content" horizontal="false"
          movementType="Clamped" decelerationRate="0.5"/>
        <Object name="Content"/>
      </Object>
      <Object name="Month"><Image/><Dropdown captionText="Canvas/Month/Label" value="1">
          <options><Option text="Month"/><Option text="January"/></options></Dropdown>
        <Object name="Label"><Text/></Object>
      </Object>
    </Object>
  </Scene>)");
  auto op = SceneManager::LoadSceneAsync("Controls");
  Frames(2);
  // Stops here on a failed load, with the loader's message, since the lookups below use their
  // results without a null check.
  ASSERT_FALSE(op->Failed) << op->Error;
  auto find = [](const char* _path) { return SceneManager::Find(_path); };

  auto* play = find("Canvas/Play")->GetComponent<Button>();
  EXPECT_FALSE(play->Interactable());
  // 80 in hex is 128, so each colour channel is 128 / 255, and FF gives full alpha.
  EXPECT_EQ(play->PressedColor(), Color(128 / 255.f, 128 / 255.f, 128 / 255.f, 1));
  EXPECT_EQ(play->TargetGraphic(), find("Canvas/Play")->GetComponent<Graphic>()) << "its own graphic by default";

  // The group does not allow all off, but No is loaded as on, so Yes, though first in the row,
  // must stay off.
  EXPECT_FALSE(find("Canvas/Choices/Yes")->GetComponent<Toggle>()->IsOn());
  EXPECT_TRUE(find("Canvas/Choices/No")->GetComponent<Toggle>()->IsOn());

  auto* volume = find("Canvas/Volume")->GetComponent<Slider>();
  EXPECT_FLOAT_EQ(volume->Value(), 4);
  EXPECT_EQ(volume->Direction(), SliderDirection::BottomToTop);
  // 4 in the range 0..10 is 0.4 of the way, and BottomToTop puts it on the y axis, so this checks
  // range, value, direction and handle reference at once.
  EXPECT_FLOAT_EQ(find("Canvas/Volume/Handle")->Transform()->AnchorMin().y, 0.4f);

  auto* row = find("Canvas/Row")->GetComponent<HorizontalLayoutGroup>();
  // Only left and top are given in the scene; the other two sides stay 0. The order here is left,
  // right, top, bottom.
  EXPECT_EQ(row->GetPadding(), (Padding{20, 0, 5, 0}));
  EXPECT_EQ(row->RectChildren().size(), 1u) << "B ignores layout";

  EXPECT_FLOAT_EQ(find("Canvas/Photo")->Transform()->Size().y, 50) << "100 wide at 2:1";

  auto* scroll = find("Canvas/Scroll")->GetComponent<ScrollView>();
  EXPECT_EQ(scroll->Content(), find("Canvas/Scroll/Content")->Transform());
  EXPECT_FALSE(scroll->Horizontal());
  EXPECT_EQ(scroll->Movement(), MovementType::Clamped);

  auto* month = find("Canvas/Month")->GetComponent<Dropdown>();
  ASSERT_EQ(month->Options().size(), 2u);
  // Values count from 0, so 1 selects the second option, and the caption label must already show
  // its text.
  EXPECT_EQ(month->Value(), 1);
  EXPECT_EQ(find("Canvas/Month/Label")->GetComponent<Text>()->GetText(), "January");
}

}  // namespace
