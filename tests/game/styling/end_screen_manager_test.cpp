/*
 * Runs the end screen against the real managers, with scenes, templates and assets written as
 * small XML files for each test. Assets and templates are added first, BootScreen then starts the
 * managers, Played fills the session as if a level had just ended, and Show loads the screen,
 * which works out its score, picture and bubble from that session. Press then drives the buttons,
 * and the tests read the outcome from scene objects, the session, the saved progress and the log.
 * Tests with several cases go back to "Dressup" between them so that every Show builds a new
 * screen. The photo tests add an open headless display and a camera to the same steps.
 */
#include "game/styling/EndScreenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../ui/DialogFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Texture.h"
#include "engine/render/Display.h"
#include "engine/render/Image.h"
#include "game/assets/Pool.h"
#include "game/assets/SpriteManager.h"
#include "game/core/CameraManager.h"
#include "game/core/GameScene.h"
#include "game/styling/MessageBubble.h"

using engine::GameObject;
using engine::Task;
using game::GameManager;
using game::GameType;
using game::PanelManager;
using game::TransitionManager;
using game::XMLData;

namespace {

// ---- the scene ----

// "End Screen" as the content lays it out: the character in a vertical scroll view, framed by a zoom
// view, the flipped part inside; the background, the grunge object, the result label, the bubble's
// place and the four sliding buttons.
std::string EndScreenScene(const std::string& _messages) {
  // The messages are spliced in as raw XML, so the argument must be a run of well-formed entry
  // elements. The laid-out sizes differ on purpose from those of the test sprites (background 40
  // by 60 against 32 by 48, body 10 by 10 against 20 by 40), so a size read back tells where it
  // came from. Each button's retracted place is 300 units further out at the same height, such as
  // -400 to -700 for Back.
  return R"(<Scene><Object name="End Screen">
  <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas/>
  <EndScreenManager back="End Screen/Back" next="End Screen/Next" flip="End Screen/Flip" photo="End Screen/Photo"
      characterContainer="End Screen/Character Scroll/Content/Character Container"
      flipContainer="End Screen/Character Scroll/Content/Character Container/Flip Container"
      characterScroll="End Screen/Character Scroll" background="End Screen/Background"
      body="End Screen/Character Scroll/Content/Character Container/Flip Container/Body"
      grungeCamera="End Screen/Grunge Camera" messageParent="End Screen/Message Parent" result="End Screen/Result"
      bubbleRef="Bubble"><messages>)" +
         _messages + R"(</messages></EndScreenManager>
  <Object name="Background"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="40 60"/><Image/></Object>
  <Object name="Grunge Camera"/>
  <Object name="Character Scroll"><RectTransform sizeDelta="800 1000"/><Image/><RectMask/>
    <ScrollView content="End Screen/Character Scroll/Content" horizontal="false" inertia="false"/>
    <Object name="Content"><RectTransform anchorMin="0.5 1" anchorMax="0.5 1" pivot="0.5 1" sizeDelta="800 3000"/>
      <Object name="Character Container"><RectTransform sizeDelta="800 3000"/>
        <ZoomView><zooms><entry type="None" position="0 0" scale="1"/>
          <entry type="Body" position="0 100" scale="1.25" startZoomed="true"/></zooms></ZoomView>
        <Object name="Flip Container"><RectTransform sizeDelta="800 3000"/>
          <Object name="Body"><RectTransform sizeDelta="10 10"/><Image/></Object></Object>
      </Object>
    </Object>
  </Object>
  <Object name="Message Parent"><RectTransform anchoredPosition="300 500"/></Object>
  <Object name="Result"><Text text="authored"/></Object>
  <Object name="Back"><RectTransform anchoredPosition="-400 800" sizeDelta="160 160"/><Image/><Button/>
    <DynamicUI retractedPosition="-700 800"/></Object>
  <Object name="Next"><RectTransform anchoredPosition="400 800" sizeDelta="160 160"/><Image/><Button/>
    <DynamicUI retractedPosition="700 800"/></Object>
  <Object name="Flip"><RectTransform anchoredPosition="-400 -800" sizeDelta="160 160"/><Image/><Button/>
    <DynamicUI retractedPosition="-700 -800"/></Object>
  <Object name="Photo"><RectTransform anchoredPosition="400 -800" sizeDelta="160 160"/><Image/><Button/>
    <DynamicUI retractedPosition="700 -800"/></Object>
</Object></Scene>)";
}

// A speech bubble that stays long enough for every test to look at it.
constexpr const char* BUBBLE = R"(<Template><Object name="Bubble"><RectTransform sizeDelta="640 280"/>
  <CanvasGroup alpha="0" interactable="false" blocksRaycasts="false"/>
  <MessageBubble group="Bubble" bubble="Bubble/Balloon" text="Bubble/Balloon/Text" emoticonOutline="Bubble/Outline"
                 emoticon="Bubble/Outline/Emoticon" duration="60"/>
  <Object name="Balloon"><Image/><Object name="Text"><Text/></Object></Object>
  <Object name="Outline"><Image/><Object name="Emoticon"><Image/></Object></Object>
</Object></Template>)";

// The order of the entries gives the level: the first serves Looks level 1 and the third level 3.
// Level 4 has no entry, which the test for missing lines relies on.
constexpr const char* THREE_LOOKS_LEVELS =
    R"(<entry address="Looks Lines 1"/><entry address="Looks Lines 2"/><entry address="Looks Lines 3"/>)";

// The coin award as the game's template has it (the panel's own tests cover what it does).
constexpr const char* COIN_AWARD = R"(<Template><Object name="Coin Award"><CanvasGroup/>
  <CoinAwardPanel group="Coin Award" background="Coin Award/Backdrop" source="Coin Award/Amount"
                  coin="Coin Award/Coin" coinTarget="Coin Award/Coins/Coin Target" coinDisplay="Coin Award/Coins"/>
  <Object name="Backdrop"><CanvasGroup/><Image/></Object>
  <Object name="Amount"><RectTransform sizeDelta="300 100"/><Text text="authored"/></Object>
  <Object name="Coin"><RectTransform sizeDelta="128 128"/><ParticleSystem count="8" playOnAwake="false"/></Object>
  <Object name="Coins"><RectTransform anchoredPosition="300 800" sizeDelta="240 96"/>
    <Object name="Coin Target"><RectTransform anchoredPosition="-80 0"/></Object></Object>
</Object></Template>)";

// Keeps one session for a whole test and shares it with GameManager, so a test can set values
// before the screen loads and read what the screen wrote afterwards. SetUp only prepares files and
// registrations; nothing is booted until BootScreen, which leaves room for a test to add its own
// assets.
class EndScreenTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    game::RegisterEndScreenComponents();
    AddTemplate("Loading", R"(<Template><Object name="Loading"><CanvasGroup/><FullscreenPanel group="Loading"/>
      </Object></Template>)");
    Write("Bubble.xml", BUBBLE);
    AddAsset("Bubble", "Template", "Bubble.xml");
    // Level 4 has no background: the sheet leaves it out.
    BackgroundSheet({"End Screen 1", "End Screen 2", "End Screen 3", "End Screen 5", "End Screen 6"});
    // The three texts cover a single plain line, lines mixed with blank ones and both kinds of
    // line end, and a text of line feeds alone, from which no line is left.
    AddText("Looks Lines 1", "Lovely!\n");
    AddText("Looks Lines 2", "\nWhat a look!\r\n\nSo stylish!\n");
    AddText("Looks Lines 3", "\n\n");
    // The places the end screen can leave for. They hold nothing but a GameScene, since the tests
    // look only at whether the change arrives there.
    for (const char* scene : {"Dressup", "LS Looks", "LS Events"}) {
      Write(std::string(scene) + ".xml", "<Scene><Object name=\"" + std::string(scene) + "\"><GameScene/></Object></Scene>");
      AddAsset(scene, "Scene", std::string(scene) + ".xml");
    }
    session = std::make_shared<game::Session>();
    GameManager::Session = session;
    engine::Random::Seed(16);  // the lines and emoticons drawn repeat from run to run
  }
  void TearDown() override {
    // The static would otherwise keep this test's session alive and hand it on to the next test.
    GameManager::Session = nullptr;
    DialogFixture::TearDown();
  }

  void AddText(const std::string& _address, const std::string& _text) {
    Write("texts/" + _address + ".txt", _text);
    AddAsset(_address, "Text", "texts/" + _address + ".txt");
  }
  // The models' sheet with its alpha texture, as the mode select loads it into the atlas "Defaults".
  void ModelSheet() {
    // A blank picture will do, because the tests compare sprite names and sizes and never pixels.
    // The same file is registered a second time as the alpha texture, where only its presence is
    // checked.
    auto png = engine::Texture::Create(64, 64, engine::TextureFormat::RGB24).Value().EncodeToPNG().Value();
    Write("Defaults0.png", std::string(png.begin(), png.end()));
    std::string d = "<Sprites>";
    // All six bodies share one rectangle of the sheet, so the name alone tells which level's model
    // was picked.
    for (int l = 1; l <= 6; ++l)
      d += "<Sprite name=\"Body " + std::to_string(l) + "\" x=\"0\" y=\"0\" w=\"20\" h=\"40\" pivotX=\"10\" pivotY=\"16\"/>";
    Write("Defaults0.sprites.xml", d + "</Sprites>");
    // Written out by hand because a sprite sheet needs a second file attribute for its sprite
    // list. It must be in place before the boot, like the other entries.
    entries += "<Asset address=\"Defaults0\" type=\"Sprites\" file=\"Defaults0.png\" sprites=\"Defaults0.sprites.xml\"/>\n";
    AddAsset("Defaults0A", "Texture", "Defaults0.png");
  }
  // Takes the sprite names as a list so that a level can be left out. Each sprite is 32 by 48,
  // which no object in the scene is laid out as.
  void BackgroundSheet(const std::vector<std::string>& _sprites) {
    auto png = engine::Texture::Create(64, 64, engine::TextureFormat::RGB24).Value().EncodeToPNG().Value();
    Write("Backgrounds.png", std::string(png.begin(), png.end()));
    std::string d = "<Sprites>";
    for (const std::string& s : _sprites) d += "<Sprite name=\"" + s + "\" x=\"0\" y=\"0\" w=\"32\" h=\"48\"/>";
    Write("Backgrounds.sprites.xml", d + "</Sprites>");
    entries += "<Asset address=\"End Screen Backgrounds0\" type=\"Sprites\" file=\"Backgrounds.png\" "
               "sprites=\"Backgrounds.sprites.xml\"/>\n";
  }

  // Boots the managers, then adds what the main scene holds for this screen: the sprite manager with the
  // backgrounds the mode select loads, and the bubble pool.
  void BootScreen(const std::string& _messages = THREE_LOOKS_LEVELS, bool _coinAward = true) {
    // Leaving the template out is how a test gets a game without the award panel; it has to be
    // decided here, ahead of Boot.
    if (_coinAward) AddTemplate("Coin Award", COIN_AWARD);
    Write("End Screen.xml", EndScreenScene(_messages));
    AddAsset("End Screen", "Scene", "End Screen.xml");
    Boot();
    engine::Scene* main = engine::SceneManager::MainScene();
    GameObject::CreateInScene("Sprites", main)->AddComponent<game::SpriteManager>();
    GameObject* pools = GameObject::CreateInScene("Bubbles", main);
    // The object is switched off while the pool is added, so that the bubble's address is already
    // set when the pool first becomes active.
    pools->SetActive(false);
    pool = pools->AddComponent<game::Pool>();
    pool->reference.Address = "Bubble";
    pools->SetActive(true);
    // The screen looks for its background among atlases already loaded, so this must be finished
    // before the first Show.
    auto atlas = game::SpriteManager::LoadAtlas("End Screen Backgrounds", "Runtime", {{"End Screen Backgrounds0", ""}});
    Finish(atlas);
    ASSERT_FALSE(atlas.IsFailed());
  }

  // Must be called before Show, since the screen reads the session while it loads. It sets what
  // was played but leaves HighlightLevel and RemindOfScore alone; those are written by the Next
  // button.
  void Played(GameType _type, int _level, std::vector<std::pair<std::string, int>> _items, int _makeup, int _dressup) {
    session->Type = _type;
    session->Level = _level;
    session->Scene = game::GameSceneType::EndScreen;
    session->MakeupCategoriesUsed = _makeup;
    session->DressupCategoriesUsed = _dressup;
    // The session lives through the whole test, so without this the items of one case would still
    // count in the next.
    session->ResetAllSavedLayers();
    for (auto& [name, index] : _items) session->SetSavedLayer(name, index);
  }
  // Loads the end screen and runs until its points and the buttons' slide-in have ended.
  game::EndScreenManager* Show() {
    Go("End Screen");
    // At 60 frames a second the buttons' 0.5 s slide takes 30 frames; 40 leaves a margin, so the
    // tests start from a screen at rest.
    Frames(40);
    // Looked up by name after each load, as a pointer from an earlier visit belongs to a scene
    // that is gone. The result is null when the scene did not load.
    GameObject* o = engine::SceneManager::Find("End Screen");
    return o ? o->GetComponent<game::EndScreenManager>() : nullptr;
  }
  // Returns nothing because the ASSERT macros leave a function with a bare return. The first one
  // catches a test that starts a load while another is still running.
  void Go(const std::string& _scene) {
    ASSERT_FALSE(TransitionManager::Loading());
    auto t = TransitionManager::LoadScene(_scene, false, false);
    Finish(t);
    ASSERT_FALSE(t.IsFailed());
  }
  // Runs until the scene named is loaded and its change has ended; false after _frames.
  bool RunUntilScene(const std::string& _scene, int _frames = 900) {
    // The check comes before the step, so a scene already in place costs no frame. The name alone
    // is not enough, since a change can still be under way when it is set. The short sleep gives
    // other threads the processor between frames; over 900 frames it adds at least 0.18 s of real
    // time.
    for (int i = 0; i < _frames; ++i) {
      if (TransitionManager::CurrentSceneName() == _scene && !TransitionManager::Loading()) return true;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
  }
  // Calls the button's handlers directly, without a touch, so it works even while input is
  // blocked. Whether input is blocked has to be checked separately with Blocked.
  static void Press(const std::string& _button) {
    engine::SceneManager::Find("End Screen/" + _button)->GetComponent<engine::Button>()->OnClick.Invoke();
  }
  static std::string Result() { return engine::SceneManager::Find("End Screen/Result")->GetComponent<engine::Text>()->GetText(); }
  // What the bubble shown now was given; null when none is shown.
  static const game::MessageBubbleData* Shown(game::EndScreenManager* _screen) {
    // The pointer is borrowed from the bubble, so it is to be read before the test leaves the
    // scene.
    return _screen->Message() ? _screen->Message()->Data().get() : nullptr;
  }
  // Bubbles out under the bubble's place.
  static int BubblesShown() { return engine::SceneManager::Find("End Screen/Message Parent")->ChildCount(); }
  static engine::Image* Background() { return engine::SceneManager::Find("End Screen/Background")->GetComponent<engine::Image>(); }
  static bool Blocked() { return GameManager::BlockKeys && GameManager::ClicksBlocked(); }

  std::shared_ptr<game::Session> session;
  // Belongs to an object in the main scene, so it stays valid while end screens come and go and
  // can show bubbles being reused between visits.
  game::Pool* pool = nullptr;
};

// ---- score, result and background ----

TEST_F(EndScreenTest, TheWorkedEventsExampleReadsScoreSixPointFiveAndRewardSixtyFive) {
  BootScreen();
  Played(GameType::Events, 2, {{"Rochie", 4}, {"Pantofi", 5}, {"Colier", 1}}, 5, 3);
  // The capture has to exist before Show, because the score's lines are logged while the screen
  // loads. The reward is ten times the score here: 6.5 gives 65.
  engine::LogCapture log;
  auto* screen = Show();
  ASSERT_NE(screen, nullptr);
  EXPECT_FLOAT_EQ(screen->Score(), 6.5f);
  EXPECT_EQ(screen->Reward(), 65);
  EXPECT_EQ(Result(), "Score: 6.5/10\nReward: 65<sprite index=\"0\">");
  EXPECT_TRUE(log.Contains("OK Rochie"));
  EXPECT_TRUE(log.Contains("OK Pantofi"));
  EXPECT_TRUE(log.Contains("OK Makeup"));
  EXPECT_FALSE(log.Contains("OK Colier")) << "necklace 1 is level 1's";
  EXPECT_EQ(screen->Message(), nullptr) << "a pass needs no advice";
  EXPECT_EQ(BubblesShown(), 0);
}

TEST_F(EndScreenTest, EventsShowTheLevelsBackgroundInItsLaidOutSizeAndTheGrungeObjectOnlyAtLevelSix) {
  BootScreen();
  // Sprite "End Screen 6" exists, so the empty name in the Looks row shows that the mode decides
  // and not a missing sprite. The grunge object is active as authored; Events switches it off at
  // levels other than 6, while Looks never touches it.
  struct Case {
    GameType Type;
    int Level;
    const char* Sprite;  // shown on the background; "" for the authored one
    bool Grunge;
  } cases[] = {
      {GameType::Events, 2, "End Screen 2", false},
      {GameType::Events, 6, "End Screen 6", true},
      {GameType::Events, 4, "", false},  // no such sprite: the authored background stays
      {GameType::Looks, 6, "", true},    // Looks leaves both as authored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Type == GameType::Events ? "Events " : "Looks ") + std::to_string(c.Level));
    Played(c.Type, c.Level, {}, 0, 0);
    engine::LogCapture log;
    Show();
    engine::Image* image = Background();
    // The authored image has no sprite at all, which is read here as an empty name so that one
    // comparison serves every row.
    EXPECT_EQ(image->GetSprite() ? image->GetSprite()->Name() : "", c.Sprite);
    EXPECT_EQ(image->Transform()->SizeDelta(), engine::Vector2(40, 60)) << "the sprite's own size is not taken";
    EXPECT_EQ(engine::SceneManager::Find("End Screen/Grunge Camera")->ActiveSelf(), c.Grunge);
    if (c.Type == GameType::Events && std::string(c.Sprite).empty()) {
      EXPECT_TRUE(log.Contains("End Screen 4 not found"));
    }
    // The next Show then builds the screen from its XML again, so a background set in this case
    // cannot pass for the next one's.
    Go("Dressup");
  }
}

TEST_F(EndScreenTest, TheCharacterStandsOnTheModelOfTheLevelPlayedInEitherMode) {
  // The sheet is only registered here, so it must come before the boot; loading it as an atlas
  // needs the running managers and so comes after.
  ModelSheet();
  BootScreen();
  auto models = game::SpriteManager::LoadAtlas("Defaults", "Runtime", {{"Defaults0", "Defaults0A"}});
  Finish(models);
  ASSERT_FALSE(models.IsFailed());
  for (GameType type : {GameType::Looks, GameType::Events}) {
    for (int level : {1, 3, 6}) {
      SCOPED_TRACE(std::string(type == GameType::Events ? "Events " : "Looks ") + std::to_string(level));
      Played(type, level, {}, 0, 0);
      Show();
      auto* body = engine::SceneManager::Find("End Screen/Character Scroll/Content/Character Container/Flip Container/Body")
                       ->GetComponent<engine::Image>();
      ASSERT_NE(body->GetSprite(), nullptr);
      EXPECT_EQ(body->GetSprite()->Name(), "Body " + std::to_string(level));
      EXPECT_EQ(body->Transform()->SizeDelta(), engine::Vector2(20, 40)) << "the model keeps its sprite's size";
      // Its own material carries the sheet's alpha, so the model is cut out rather than drawn as a box.
      ASSERT_NE(body->GetMaterial(), nullptr);
      EXPECT_NE(body->GetMaterial(), engine::Material::SplitAlpha());
      EXPECT_NE(body->GetMaterial()->GetTexture(engine::Material::ALPHA_TEX), nullptr);
      Go("Dressup");
    }
  }
}

// No model sheet is registered or loaded here. A body still 10 by 10, and not a sprite's 20 by 40,
// proves that the authored one was left untouched.
TEST_F(EndScreenTest, WithoutTheModelsAtlasTheAuthoredModelStaysAndTheLogSaysWhy) {
  BootScreen();
  Played(GameType::Looks, 2, {}, 0, 0);
  engine::LogCapture log;
  Show();
  EXPECT_TRUE(log.Contains("The atlas Defaults is not loaded: the end screen keeps its authored model"));
  auto* body = engine::SceneManager::Find("End Screen/Character Scroll/Content/Character Container/Flip Container/Body")
                   ->GetComponent<engine::Image>();
  EXPECT_EQ(body->Transform()->SizeDelta(), engine::Vector2(10, 10));
}

TEST_F(EndScreenTest, TheCharacterIsFramedOnTheBodyScrolledNearTheBottomAndFlipMirrorsIt) {
  BootScreen();
  Played(GameType::Looks, 1, {}, 0, 0);
  Show();
  auto* view = engine::SceneManager::Find("End Screen/Character Scroll/Content/Character Container")->GetComponent<game::ZoomView>();
  // This value is not the scale, which is 1.25 for the Body entry. The tolerance allows for what
  // is left over when an eased movement ends.
  EXPECT_NEAR(view->Zoom(), 1, 1e-4) << "glided in on the body";
  auto* scroll = engine::SceneManager::Find("End Screen/Character Scroll")->GetComponent<engine::ScrollView>();
  // Zero is the bottom. The content is 3000 units high in a view of 1000, so 0.1 leaves 200 of the
  // 2000 units of travel below the view.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.1f, 1e-3);

  engine::RectTransform* flipped =
      engine::SceneManager::Find("End Screen/Character Scroll/Content/Character Container/Flip Container")->Transform();
  // Three presses, because a flip that merely set -1 would pass the first and fail the second. No
  // frame runs between a press and its check, so the mirroring has to be immediate.
  const float xs[] = {-1, 1, -1};
  for (float x : xs) {
    Press("Flip");
    EXPECT_EQ(flipped->LocalScale(), engine::Vector3(x, 1, 1));
  }
}

// ---- bubbles ----

TEST_F(EndScreenTest, AnEventsScoreUnderFiveAsksForMatchingItemsWithANeutralBubble) {
  BootScreen();
  // The scores run from a bubble for makeup alone (1) up to 4.5, close under the limit of 5. The
  // passing side of the limit is covered by the 6.5 example, where no bubble is expected.
  struct Case {
    int Level;
    std::vector<std::pair<std::string, int>> Items;
    int Makeup;
    float Score;
  } cases[] = {
      {1, {}, 4, 1},                                  // nothing chosen
      {6, {{"Rochie", 16}, {"Pantofi", 1}}, 0, 4},    // a dress of the event, shoes of another
      {3, {{"Bluza", 7}, {"Fusta", 8}, {"Coafura", 9}}, 0, 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.Level));
    Played(GameType::Events, c.Level, c.Items, c.Makeup, 0);
    auto* screen = Show();
    EXPECT_FLOAT_EQ(screen->Score(), c.Score);
    const game::MessageBubbleData* shown = Shown(screen);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Message, "Try using items that match the event!");
    EXPECT_EQ(shown->Type, game::MessageType::Neutral);
    // The emoticon is drawn at random, so the test accepts the whole range and not the one number
    // that the seed happens to give.
    EXPECT_GE(shown->EmoticonIndex, 1);
    EXPECT_LE(shown->EmoticonIndex, 5);
    EXPECT_EQ(shown->Pool.Get(), pool);
    GameObject* bubble = screen->Message()->Owner();
    EXPECT_EQ(bubble->Parent(), engine::SceneManager::Find("End Screen/Message Parent"));
    EXPECT_EQ(bubble->Find("Balloon/Text")->GetComponent<engine::Text>()->GetText(), shown->Message);
    EXPECT_EQ(BubblesShown(), 1);
    Go("Dressup");
  }
  // One bubble goes out, comes back and is taken again by the next visit. Had each of the three
  // visits made its own, three would be parked here.
  EXPECT_EQ(pool->Parked(), 1u) << "each visit's bubble went back, and the next visit reused it";
}

TEST_F(EndScreenTest, ACompleteLookGetsALineOfItsLevelAndAnIncompleteOneNoBubble) {
  BootScreen();
  // Rochie with Pantofi makes a complete look, and so do Bluza, Pantaloni and Pantofi. The last
  // two rows lack Pantofi and must stay silent, although level 1 and level 2 both have lines to
  // show.
  struct Case {
    int Level;
    std::vector<std::pair<std::string, int>> Items;
    std::vector<std::string> Lines;  // the bubble shows one of them; none: no bubble
  } cases[] = {
      {1, {{"Rochie", 2}, {"Pantofi", 1}}, {"Lovely!"}},
      // The file's blank lines and its last line feed are no lines of their own.
      {2, {{"Bluza", 2}, {"Pantaloni", 3}, {"Pantofi", 1}}, {"What a look!", "So stylish!"}},
      {2, {{"Bluza", 2}, {"Pantaloni", 3}}, {}},
      {1, {{"Rochie", 2}, {"Fusta", 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.Level) + " with " + std::to_string(c.Items.size()) + " items");
    // The same level visited a few times: every line it shows is one of the level's.
    for (int visit = 0; visit < 4; ++visit) {
      Played(GameType::Looks, c.Level, c.Items, 4, 6);
      auto* screen = Show();
      const game::MessageBubbleData* shown = Shown(screen);
      if (c.Lines.empty()) {
        EXPECT_EQ(shown, nullptr);
        EXPECT_EQ(BubblesShown(), 0);
      } else {
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(std::find(c.Lines.begin(), c.Lines.end(), shown->Message), c.Lines.end()) << shown->Message;
        EXPECT_EQ(shown->Type, game::MessageType::Neutral);
      }
      Go("Dressup");
    }
  }
}

TEST_F(EndScreenTest, CompleteLookTextsThatHoldNoLineShowNoBubbleAndSaySo) {
  BootScreen();
  // Two different ways to end up without a line: level 3 has a text, but it is blank, and level 4
  // lies past the three entries. Each has its own message in the log.
  struct Case {
    int Level;
    const char* Logged;
  } cases[] = {
      {3, "The complete-look lines Looks Lines 3 hold no line: no bubble is shown"},
      {4, "The end screen has no complete-look lines for Looks level 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Level);
    Played(GameType::Looks, c.Level, {{"Rochie", 2}, {"Pantofi", 1}}, 4, 6);
    engine::LogCapture log;
    auto* screen = Show();
    EXPECT_EQ(screen->Message(), nullptr);
    EXPECT_EQ(BubblesShown(), 0);
    EXPECT_TRUE(log.Contains(c.Logged));
    EXPECT_EQ(Result(), "Reward: 75<sprite index=\"0\">") << "the screen itself works";
    Go("Dressup");
  }
}

TEST_F(EndScreenTest, ABubbleThatLeftIsForgottenAndOneStillShownGoesBackToThePoolOnExit) {
  BootScreen();
  Played(GameType::Events, 1, {}, 0, 0);
  auto* screen = Show();
  ASSERT_NE(screen->Message(), nullptr);
  // Ends the bubble ahead of its 60 s, so that it leaves while the screen is still open. The
  // screen must then drop its reference, as the pool may hand the same object out again.
  screen->Message()->End();
  Frames(14);  // its fade out
  EXPECT_EQ(screen->Message(), nullptr);
  EXPECT_EQ(pool->Parked(), 1u);

  Go("Dressup");
  Played(GameType::Events, 1, {}, 0, 0);
  screen = Show();
  ASSERT_NE(screen->Message(), nullptr);
  EXPECT_EQ(pool->Parked(), 0u) << "the parked bubble was reused";
  // This time the bubble is still out when the screen is left, so its own end cannot return it and
  // the exit has to.
  Press("Back");
  // Read before any frame has run: the press itself sets the session's scene, and the change of
  // scene follows later.
  EXPECT_EQ(session->Scene, game::GameSceneType::Dressup);
  ASSERT_TRUE(RunUntilScene("Dressup"));
  EXPECT_EQ(pool->Parked(), 1u) << "the exit point handed the shown bubble back";
  EXPECT_FALSE(Blocked());
}

// ---- next ----

TEST_F(EndScreenTest, NextAfterAPassUnlocksTheNextLevelPlaysTheCoinAwardAndReturnsToTheLevelSelect) {
  BootScreen();
  Played(GameType::Events, 2, {{"Rochie", 4}, {"Pantofi", 5}, {"Colier", 1}}, 5, 3);
  // Level 2 has to be the newest one unlocked for a pass to open level 3. Set after the boot, so
  // that it applies to the progress data in use.
  XMLData::SetLastEventsUnlocked(2);
  Show();
  Press("Next");
  EXPECT_TRUE(Blocked());
  // No frame has run since the press, so the progress is recorded at once and does not depend on
  // the award or the scene change being completed.
  EXPECT_EQ(XMLData::LastEventsUnlocked(), 3);
  EXPECT_EQ(session->HighlightLevel, 3);
  EXPECT_FALSE(session->RemindOfScore);
  // Stops at the first frame with the panel up, since the amount has to be read before the count
  // changes it.
  for (int i = 0; i < 10 && LiveName() != "Coin Award"; ++i) Frames(1);
  ASSERT_EQ(LiveName(), "Coin Award");
  EXPECT_EQ(TextAt("Amount"), "65") << "before the count starts";
  ASSERT_TRUE(RunUntilScene("LS Events"));
  EXPECT_FALSE(Blocked());
  // Drops the data held in memory, so the next read can only find level 3 if it was really saved.
  XMLData::Unload();
  EXPECT_EQ(XMLData::LastEventsUnlocked(), 3) << "saved";
}

TEST_F(EndScreenTest, EventsLevelOneWithNothingChosenKeepsLevelTwoLockedAndRemindsOfTheScore) {
  BootScreen();
  Played(GameType::Events, 1, {}, 4, 0);
  auto* screen = Show();
  EXPECT_FLOAT_EQ(screen->Score(), 1);
  EXPECT_EQ(screen->Reward(), 10);
  EXPECT_EQ(Result(), "Score: 1/10\nReward: 10<sprite index=\"0\">");
  Press("Next");
  EXPECT_EQ(XMLData::LastEventsUnlocked(), 1);
  // -1 stands for no newly unlocked level. A failed level sets the reminder instead, the reverse
  // of the pass above, where the level was 3 and the reminder false.
  EXPECT_EQ(session->HighlightLevel, -1);
  EXPECT_TRUE(session->RemindOfScore);
  Frames(20);
  EXPECT_EQ(LiveName(), "Coin Award") << "ten coins are still awarded";
  ASSERT_TRUE(RunUntilScene("LS Events"));
}

TEST_F(EndScreenTest, LooksWithNothingToAwardReturnsToTheLevelSelectWithoutTheCoinAward) {
  BootScreen();
  Played(GameType::Looks, 1, {}, 3, 5);
  auto* screen = Show();
  EXPECT_EQ(screen->Reward(), 0);
  EXPECT_EQ(Result(), "Reward: 0<sprite index=\"0\">");
  Press("Next");
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(XMLData::LastLooksUnlocked(), 2) << "a Looks level is passed by playing it";
  EXPECT_EQ(session->HighlightLevel, 2);
  // Watched in every frame, because a panel could open and close again before the level select
  // arrives and a single check at the end would miss it. That is why RunUntilScene is not used
  // here.
  bool awarded = false;
  for (int i = 0; i < 600 && !(TransitionManager::CurrentSceneName() == "LS Looks" && !TransitionManager::Loading()); ++i) {
    awarded = awarded || LiveName() == "Coin Award";
    Frames(1);
  }
  EXPECT_EQ(TransitionManager::CurrentSceneName(), "LS Looks");
  EXPECT_FALSE(awarded);
  EXPECT_FALSE(Blocked());
}

TEST_F(EndScreenTest, WithoutTheCoinAwardTemplateNextStillReturnsToTheLevelSelect) {
  BootScreen(THREE_LOOKS_LEVELS, false);
  Played(GameType::Looks, 2, {}, 4, 6);
  XMLData::SetLastLooksUnlocked(2);
  engine::LogCapture log;
  Show();
  Press("Next");
  // The log is checked straight after the press, so the lack of a template is noticed before
  // anything is opened. The unlock from 2 to 3 must happen all the same.
  EXPECT_TRUE(log.Contains("No \"Coin Award\" panel template: going back to LS Looks without the award"));
  ASSERT_TRUE(RunUntilScene("LS Looks"));
  EXPECT_EQ(XMLData::LastLooksUnlocked(), 3);
  EXPECT_FALSE(Blocked());
}

// ---- the photo ----

// A small headless screen, so that the camera manager can read back what was drawn.
class EndScreenPhotoTest : public EndScreenTest {
 protected:
  void SetUp() override {
    EndScreenTest::SetUp();
    // The screen is a tenth of the design: 192 pixels for a height of 1920, and 108 for a width of
    // 1080. It keeps the captures small.
    engine::Display::Settings settings;
    settings.Headless = true;
    settings.ScreenWidth = 108;
    settings.ScreenHeight = 192;
    settings.DesignHeight = 1920;
    std::string error;
    ASSERT_TRUE(engine::Display::Open(settings, error)) << error;
  }
  void TearDown() override {
    EndScreenTest::TearDown();
    // Closed last, after the base has taken down the objects that used the display.
    engine::Display::Close();
  }
  void BootWithCamera(bool _photoPanel) {
    // The template must be added before BootScreen boots the managers. Passing false gives the
    // case of a photo that is taken but has no panel to show it.
    if (_photoPanel)
      AddTemplate("Photo", R"(<Template><Object name="Photo"><CanvasGroup/><FullscreenPanel group="Photo"/></Object></Template>)");
    BootScreen();
    GameObject* camera = GameObject::CreateInScene("Camera", engine::SceneManager::MainScene());
    camera->SetActive(false);
    camera->AddComponent<game::CameraManager>();
    camera->SetActive(true);
    Played(GameType::Looks, 1, {}, 0, 0);
    screen = Show();
  }
  static engine::Vector2 At(const char* _button) {
    return engine::SceneManager::Find(std::string("End Screen/") + _button)->Transform()->AnchoredPosition();
  }
  // Where each button is now: true when all four sit at their authored (extended) places.
  static bool AllOut() {
    return At("Back") == engine::Vector2(-400, 800) && At("Next") == engine::Vector2(400, 800) &&
           At("Flip") == engine::Vector2(-400, -800) && At("Photo") == engine::Vector2(400, -800);
  }
  // Partway through a slide both this and AllOut are false, so either one being true also shows
  // that the movement has ended.
  static bool AllAway() {
    return At("Back") == engine::Vector2(-700, 800) && At("Next") == engine::Vector2(700, 800) &&
           At("Flip") == engine::Vector2(-700, -800) && At("Photo") == engine::Vector2(700, -800);
  }

  // Set by BootWithCamera and owned by the loaded scene, so it must not be used after a Go.
  game::EndScreenManager* screen = nullptr;
};

TEST_F(EndScreenPhotoTest, APhotoSlidesTheControlsAwayCapturesAndWithoutItsPanelBringsThemBack) {
  BootWithCamera(false);
  ASSERT_TRUE(AllOut());
  engine::LogCapture log;
  Press("Photo");
  EXPECT_TRUE(log.Contains("Taking photo..."));
  EXPECT_TRUE(Blocked());
  Frames(30);  // the controls' 0.5 s slide, which the routine waits out
  EXPECT_TRUE(AllAway());
  EXPECT_EQ(screen->Screenshot(), nullptr) << "the capture waits for the slide";
  EXPECT_TRUE(Blocked());
  // The capture comes only after the 30 frames of the slide, so a few more are needed for it. The
  // way back takes another 30, which the wait of 31 further down covers.
  Frames(3);
  ASSERT_NE(screen->Screenshot(), nullptr);
  EXPECT_EQ(screen->Screenshot()->Width(), 108);
  EXPECT_TRUE(log.Contains("No \"Photo\" panel template: the photo is taken but not shown"));
  EXPECT_FALSE(Blocked()) << "the routine lets go of the input";
  Frames(31);
  EXPECT_TRUE(AllOut());

  // Leaving the screen lets go of the photo.
  std::weak_ptr<engine::Texture> photo = screen->Screenshot();
  // The weak pointer watches the texture without being an owner itself. Before leaving, both the
  // screen and the camera manager hold it; afterwards the count must have dropped to one.
  Go("Dressup");
  EXPECT_EQ(photo.use_count(), 1) << "only the camera manager keeps its capture texture";
}

TEST_F(EndScreenPhotoTest, APhotoOpensThePhotoPanelOnceCapturedAndTheControlsComeBackBehindIt) {
  BootWithCamera(true);
  Press("Photo");
  int frame = 0;
  // Steps frame by frame so that a panel opened too early is caught in the very frame it appears;
  // it would otherwise be part of the picture. The limit of 120 frames is 2 s.
  for (; frame < 120 && LiveName() != "Photo"; ++frame) {
    if (!screen->Screenshot()) {
      ASSERT_EQ(PanelManager::Count(), 0) << "frame " << frame << ": a panel before the photo";
    }
    Frames(1);
  }
  ASSERT_EQ(LiveName(), "Photo");
  EXPECT_NE(screen->Screenshot(), nullptr);
  Frames(20);  // the panel's fade-in
  EXPECT_FALSE(Blocked()) << "the opened panel has the touches";
  Frames(31);
  EXPECT_TRUE(AllOut());
}

TEST_F(EndScreenPhotoTest, AFailedCaptureStillBringsTheControlsBackAndFreesTheInput) {
  // The boot comes first so that the screen opens normally and only the capture is upset. The fit
  // then claims 216 by 384, twice the 108 by 192 of the open display.
  BootWithCamera(false);
  // Fitted to a screen larger than the one drawn: the usable area cannot be read.
  game::CameraManager::FitScreen(216, 384, {0, 0, 216, 384}, {1080, 1920});
  engine::LogCapture log;
  Press("Photo");
  // Covers the 30 frames of the slide out and the failed attempt after it. The 31 further down are
  // for the slide back, which must run whether or not there is a photo.
  Frames(34);
  EXPECT_TRUE(log.Contains("Screen capture failed"));
  EXPECT_EQ(screen->Screenshot(), nullptr);
  EXPECT_FALSE(Blocked());
  Frames(31);
  EXPECT_TRUE(AllOut()) << "the player is not left without buttons";
}

}  // namespace
