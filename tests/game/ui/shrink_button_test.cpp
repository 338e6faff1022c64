/*
 * Presses a button through the real input path and watches three things: its scale, the press and
 * release reports it sends, and the colours of the label and icon under it. Make builds the button
 * on a new canvas and subscribes to its reports, and Press and Release feed one finger at the
 * centre of the screen. Reports come at once when the button is switched off, while the scale
 * needs frames to settle. The last tests follow a click on to its sound, panel and scene.
 */
#include "game/ui/ShrinkButton.h"

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"

using engine::Color;
using engine::GameObject;
using game::PanelManager;
using game::ShrinkButton;

namespace {

constexpr engine::Vector2 CENTRE{540, 960};
constexpr Color PURPLE{107 / 255.f, 58 / 255.f, 123 / 255.f, 1};  // #6B3A7B
// Half transparent, so that a tint that drops or replaces the alpha is caught too.
constexpr Color RED_HALF{1, 0, 0, 128 / 255.f};  // #FF000080

class ShrinkButtonTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // The one name fills three places, because the group and background attributes refer to the
    // panel by its own name.
    const char* plainPanel = R"(<Template><Object name="%s"><CanvasGroup/>
      <FullscreenPanel group="%s" background="%s/Backdrop"/>
      <Object name="Backdrop"><CanvasGroup/><Image/></Object></Object></Template>)";
    for (const char* name : {"Pause", "Loading"}) {
      char xml[512];
      std::snprintf(xml, sizeof xml, plainPanel, name, name, name);
      AddTemplate(name, xml);
    }
    Boot();
    // Clears input left from earlier and installs the handling that the fed pointer events go
    // through.
    engine::Input::Reset();
    engine::Input::Install();
  }
  // A 300 x 160 button in the middle of the screen, with a label and an icon under its image.
  ShrinkButton* Make(const std::string& _settings) {
    // The label and icon do not take raycasts, so a finger in the middle reaches the button
    // beneath them.
    auto doc = engine::SceneDocument::Parse(R"(<Template><Object name="Canvas">
        <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas/>
        <Object name="Play"><RectTransform sizeDelta="300 160"/><Image/><ShrinkButton )" + _settings + R"(/>
          <Object name="Label"><Text text="Play" color="#6B3A7BFF" raycastTarget="false"/></Object>
          <Object name="Icon"><Image color="#FF000080" raycastTarget="false"/></Object>
        </Object></Object></Template>)", "button.xml");
    canvas = doc->Instantiate(nullptr);
    auto* b = canvas->Find("Play")->GetComponent<ShrinkButton>();
    // The list belongs to the fixture and is not emptied here, so a test that makes several
    // buttons has to clear it between them.
    b->OnPressedChanged.Subscribe([this](bool _p) { reports.push_back(_p); });
    return b;
  }
  void Press() {
    // Press and release use the same pointer number, which makes them one finger, and each steps a
    // frame so that the event is handled.
    engine::Input::FeedPointerDown(7, CENTRE);
    Frames(1);
  }
  void Release() {
    engine::Input::FeedPointerUp(7, CENTRE);
    Frames(1);
  }
  static float Scale(ShrinkButton* _b) { return _b->TargetGraphic()->Transform()->LocalScale().x; }
  Color ColourOf(const char* _child) { return canvas->Find(std::string("Play/") + _child)->GetComponent<engine::Graphic>()->GetColor(); }

  GameObject* canvas = nullptr;
  std::vector<bool> reports;
};

// Compares channel by channel with a tolerance, since tinted colours are products of floats.
void ExpectColour(Color _seen, Color _expected) {
  EXPECT_NEAR(_seen.r, _expected.r, 1e-3);
  EXPECT_NEAR(_seen.g, _expected.g, 1e-3);
  EXPECT_NEAR(_seen.b, _expected.b, 1e-3);
  EXPECT_NEAR(_seen.a, _expected.a, 1e-3);
}

TEST_F(ShrinkButtonTest, PressShrinksAndReleaseRestoresOnlyWhileInteractable) {
  // Setup runs on a finished button, so each case puts it into its state in the same way a running
  // game would.
  struct Case {
    const char* Name;
    std::function<void(ShrinkButton*)> Setup;
    bool Shrinks;
  };
  const Case cases[] = {
      {"interactable", [](ShrinkButton*) {}, true},
      {"switched off", [](ShrinkButton* _b) { _b->SetInteractable(false); }, false},
      {"under a group that is off", [](ShrinkButton* _b) {
         // The group sits on the canvas above the button, whose own switch stays on; the button
         // has to take its parents into account.
         _b->Owner()->Parent()->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ShrinkButton* b = Make("shrinkFactor=\"0.8\"");
    c.Setup(b);
    Frames(15);
    // Switching the button off reports a release by itself, so the list is cleared to leave only
    // what the press causes.
    reports.clear();
    Press();
    Frames(15);
    EXPECT_NEAR(Scale(b), c.Shrinks ? 0.8f : 1.f, 1e-3);
    Release();
    Frames(15);
    EXPECT_NEAR(Scale(b), 1.f, 1e-3);
    EXPECT_EQ(reports, c.Shrinks ? (std::vector<bool>{true, false}) : std::vector<bool>{});
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(ShrinkButtonTest, SwitchingOffReportsAReleaseWhetherOrNotItWasHeld) {
  ShrinkButton* b = Make("");
  Press();
  Frames(15);
  EXPECT_NEAR(Scale(b), 0.9f, 1e-3) << "the default shrink";
  b->SetInteractable(false);
  // Checked without stepping a frame: the release is reported inside the call, while the scale
  // needs frames to spring back.
  EXPECT_EQ(reports, (std::vector<bool>{true, false}));
  Frames(15);
  EXPECT_NEAR(Scale(b), 1.f, 1e-3) << "springs back while still held";
  Release();
  EXPECT_EQ(reports, (std::vector<bool>{true, false})) << "lifting the finger adds nothing";
  // Each call that switches it off reports a release, even when the button is off already, so
  // listeners must cope with a release that has no press before it.
  b->SetInteractable(false);
  EXPECT_EQ(reports, (std::vector<bool>{true, false, false})) << "a repeated release";
  EXPECT_FALSE(b->Interactable());
}

// Code that holds the button as an engine control (a panel's list of buttons, a selectable field)
// switches it off through the base class: the spring-back and the tint must not depend on the type held.
TEST_F(ShrinkButtonTest, SwitchingOffThroughAnyBaseReferenceSpringsBackAndTints) {
  struct Case {
    const char* Name;
    std::function<void(ShrinkButton&, bool)> Set;
  };
  // The casts choose the type through which the call is made while the object stays the same, so a
  // function that merely hides the base one would fail the last two cases.
  const Case cases[] = {
      {"as a ShrinkButton", [](ShrinkButton& _b, bool _on) { _b.SetInteractable(_on); }},
      {"as a Button", [](ShrinkButton& _b, bool _on) { static_cast<engine::Button&>(_b).SetInteractable(_on); }},
      {"as a Selectable", [](ShrinkButton& _b, bool _on) { static_cast<engine::Selectable&>(_b).SetInteractable(_on); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ShrinkButton* b = Make("");
    Color disabled = b->DisabledColor();
    Press();
    Frames(15);
    c.Set(*b, false);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    Frames(15);
    EXPECT_NEAR(Scale(b), 1.f, 1e-3) << "springs back while still held";
    EXPECT_FALSE(b->Interactable());
    // The tint is the child's own colour multiplied by the button's disabled colour.
    ExpectColour(ColourOf("Label"), PURPLE * disabled);
    ExpectColour(ColourOf("Icon"), RED_HALF * disabled);
    // The second switch-off must not multiply again, or the colours compared after switching on
    // could not be the original ones.
    c.Set(*b, false);
    EXPECT_EQ(reports, (std::vector<bool>{true, false, false})) << "a repeated release";
    c.Set(*b, true);
    EXPECT_TRUE(b->Interactable());
    ExpectColour(ColourOf("Label"), PURPLE);
    ExpectColour(ColourOf("Icon"), RED_HALF);
    // The finger is still down from before, so it is lifted before the next round presses again;
    // the reports are cleared after that.
    Release();
    reports.clear();
    GameObject::DestroyImmediate(canvas);
  }
}

TEST_F(ShrinkButtonTest, SwitchingOffTintsTheLabelsAndIconsAndOnGivesThemTheirOwnColoursBack) {
  ShrinkButton* b = Make("");
  Color disabled = b->DisabledColor();
  b->SetInteractable(false);
  ExpectColour(ColourOf("Label"), PURPLE * disabled);
  ExpectColour(ColourOf("Icon"), RED_HALF * disabled);
  b->SetInteractable(false);
  ExpectColour(ColourOf("Label"), PURPLE * disabled);  // not tinted twice
  b->SetInteractable(true);
  ExpectColour(ColourOf("Label"), PURPLE);
  ExpectColour(ColourOf("Icon"), RED_HALF);

  // A colour given while it is off is the label's own from then on.
  b->SetInteractable(false);
  // The button has to notice that the colour is no longer the tinted one it set, and must not put
  // the old purple back over it.
  canvas->Find("Play/Label")->GetComponent<engine::Graphic>()->SetColor({0, 1, 0, 1});
  b->SetInteractable(true);
  ExpectColour(ColourOf("Label"), {0, 1, 0, 1});
}

TEST_F(ShrinkButtonTest, AuthoredOffShowsItsLabelsOffFromTheStart) {
  ShrinkButton* b = Make("interactable=\"false\"");
  ExpectColour(ColourOf("Label"), PURPLE * b->DisabledColor());
}

TEST_F(ShrinkButtonTest, OneClickPlaysTheSoundThenOpensThePanelThenLoadsTheScene) {
  std::vector<std::string> journal;
  // No audio manager here: the effect request shows up as its logged failure, naming the clip.
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view _line) {
    if (_line.find("Click UI") != std::string_view::npos) journal.push_back("sound");
  });
  PanelManager::OnCountChanged.Subscribe([&] { journal.push_back("panels " + std::to_string(PanelManager::Count())); });
  game::TransitionManager::OnLoadingChanged.Subscribe([&](bool _on) { journal.push_back(_on ? "loading" : "loaded"); });
  Make(R"(hasSFX="true" sfxName="Click UI" hasPanel="true" panelName="Pause" hasLoading="true" sceneToLoad="Empty")");
  Press();
  Release();
  // Guards the copy of the first three entries below, which would run past the end of a shorter
  // journal.
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3),
            (std::vector<std::string>{"sound", "panels 1", "loading"}));
  // Waits up to 300 frames with a short real sleep in each, at least 60 ms altogether, and stops
  // as soon as loading has ended. The limit keeps a load that hangs from hanging the test.
  for (int i = 0; i < 300 && game::TransitionManager::Loading(); ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  Frames(30);
  EXPECT_EQ(journal.back(), "loaded");
  EXPECT_EQ(LiveName(), "Pause") << "the panel survives the scene change";
  // The sink writes to the local journal, so it is removed before the journal goes out of scope.
  engine::Log::RemoveSink(sink);
}

TEST_F(ShrinkButtonTest, UnknownPanelNameIsLoggedAndOpensNothing) {
  engine::LogCapture log;
  Make(R"(hasPanel="true" panelName="Nowhere")");
  Press();
  Release();
  Frames(15);
  EXPECT_TRUE(log.Contains("cannot open the panel Nowhere"));
  EXPECT_EQ(PanelManager::Count(), 0);
  // Opening a panel may block clicks for a time, so a failed opening must not leave the block in
  // place.
  EXPECT_FALSE(game::GameManager::ClicksBlocked()) << "input is not left blocked";
}

}  // namespace
