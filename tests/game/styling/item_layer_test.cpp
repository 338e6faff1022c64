// Item layers against a fake dress-up scene: their own material, the saved choice shown through the
// scene's awake and start points, the lights stretch, saving, clearing excluded categories, fades,
// particle bursts per the table, and the shared counting towards speech bubbles.
#include "game/styling/ItemLayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "StylingFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameScene.h"
#include "game/styling/Category.h"
#include "game/styling/StylingScene.h"

using engine::GameObject;
using game::GameSceneType;
using game::GameType;
using game::ItemLayer;
using game::MessageType;

namespace {

// The dress-up scene as a layer sees it, recording what it is asked.
class FakeDressup : public game::GameScene, public game::IDressupScene, public game::ICategoryBuilder {
 public:
  std::vector<game::Category> categories;
  // Set to false, it makes CategoryBuilder() return null, which plays a scene without a category
  // picker.
  bool hasPicker = true;
  std::vector<std::string> resets;
  std::vector<MessageType> bubbles;
  int clears = 0;
  std::vector<std::vector<std::string>> bursts;  // the objects of each EmitParticlesAt

  game::ICategoryBuilder* CategoryBuilder() override { return hasPicker ? this : nullptr; }
  // Compares the addresses of the catalogue entries and not their names, so it matches only when
  // both sides refer to the same loaded entry. The result points into the vector, so categories
  // must not be added while it is in use. No match gives null, which leads to the logged error
  // about a missing category.
  game::Category* GetCategory(const game::Item& _data) override {
    for (game::Category& c : categories)
      if ((c.Layer && c.Layer->Item() == &_data) || (c.ExtraLayer && c.ExtraLayer->Item() == &_data)) return &c;
    return nullptr;
  }
  // Records the name first, then zeroes and saves both layers, so tests can check the order of
  // calls as well as the resulting state. The main layer must be set, while the extra one may be
  // null.
  void Reset(game::Category& _category) override {
    resets.push_back(_category.Layer->Item()->Name());
    for (ItemLayer* l : {_category.Layer.Get(), _category.ExtraLayer.Get()})
      if (l) {
        l->SetIndex(0);
        l->Save();
      }
  }
  void CreateMessageBubble(MessageType _type) override { bubbles.push_back(_type); }
  void ClearAnyMessageBubble() override { ++clears; }
  void EmitParticlesAt(std::vector<engine::Ref<engine::RectTransform>> _positions) override {
    std::vector<std::string> names;
    // A position whose object has been destroyed is recorded as "(gone)", so it shows up in the
    // comparison and is not dereferenced.
    for (auto& p : _positions) names.push_back(p ? p->Owner()->Name() : "(gone)");
    bursts.push_back(names);
  }
};

class ItemLayerTest : public StylingFixture {
 protected:
  void SetUp() override {
    StylingFixture::SetUp();
    // Events: 6 items on one sheet; Looks 1: 3 items on one sheet; Looks 2: 3 items and no sheets.
    auto entry = [&](const std::string& _name, const std::string& _tag, const std::string& _extra, bool _default = false,
                     bool _stamp = false) {
      EntryText e;
      e.Tag = _tag;
      e.Stamp = _stamp ? "true" : "false";
      e.HasDefault = _default ? "true" : "false";
      e.DefaultName = _default ? _name + " Default" : "";
      // The three levels differ so that a sprite name tells which one was read: 0_3 is item 3 of
      // the Events sheet, 1_2 is item 2 of Looks level 1.
      e.Levels = LevelText(_name + " L0 #", 1, 0, 6, 6) + LevelText(_name + " L1 #", 1, 3, 0, 0) + LevelText("", 0, 3, 0, 0);
      e.Extra = _extra;
      AddItem(_name, e.Xml());
      // The sheet names repeat the level patterns above with 0 in place of the # sign, and the two
      // have to stay in step.
      AddSheet(_name + " L0 0", ItemSprites(0, 6));
      AddSheet(_name + " L1 0", ItemSprites(1, 3));
    };
    // The order of these references is the order in which the exclusives test expects the
    // categories to be reset.
    entry("Rochie", "Dressup", "<exclusives><Ref address=\"Bluza\"/><Ref address=\"Fusta\"/></exclusives>\n");
    entry("Bluza", "Dressup", "");
    entry("Fusta", "Dressup", "");
    entry("Coafura", "Dressup", "", true);
    entry("Lights", "Album", "");
    entry("Stele", "Album", "", false, true);
    AddSheet("Defaults0", {"Coafura Default"});
    // One row per line, starting at row 0 for Events, with Looks levels using the row of their
    // number. Item n reads the nth token, which is an index into the layer's positions counted
    // from 0: item 2 in row 0 reads 1 and so bursts at P1.
    AddText("Particles Rochie", "0 1 2 2 1 0\n2 1 0\n0 0 0");
    AddText("Particles Broken", "0 1 2\n2 x 0");
    StartWithSprites();
    LoadAtlas("Defaults", {{"Defaults0", "Defaults0A"}});
    SetSession(GameType::Events, 1, GameSceneType::Dressup);
  }

  // The scene controller first, so that the layers register their work with an active scene.
  FakeDressup* MakeScene() { return GameObject::Create("Dressup Scene")->AddComponent<FakeDressup>(); }

  // A character holding the given layer objects and three particle points P0, P1 and P2.
  GameObject* Build(const std::string& _layers) {
    // The layers are placed beside the three points under Character, so particle paths take the
    // form Character/P0. The file name passed to Parse() is the one that load errors quote, and
    // the broken-layer test looks for it.
    auto doc = engine::SceneDocument::Parse(R"(<Template><Object name="Character">
        <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas/>
        <Object name="P0"/><Object name="P1"/><Object name="P2"/>)" + _layers + "</Object></Template>",
                                            "tests/character.xml");
    return doc->Instantiate(nullptr);
  }
  // The object is named after its item, which is what lets LayerOf() find a layer by item name.
  // The fields become attributes of the component, the children elements inside it.
  static std::string Layer(const std::string& _item, const std::string& _fields = "", const std::string& _children = "") {
    return "<Object name=\"" + _item + "\"><Image/><ItemLayer item=\"" + _item + "\" " + _fields + ">" + _children +
           "</ItemLayer></Object>";
  }
  static ItemLayer* LayerOf(GameObject* _character, const std::string& _name) {
    return _character->Find(_name)->GetComponent<ItemLayer>();
  }
  // Runs the two points in the order awake, then start, each to its end, since layers do part of
  // their loading in each. A failed ASSERT leaves only this helper and not the calling test.
  void RunPoints(game::GameScene* _scene) {
    auto awake = _scene->_AwakePoint();
    Finish(awake);
    ASSERT_FALSE(awake.IsFailed());
    auto start = _scene->_StartPoint();
    Finish(start);
    ASSERT_FALSE(start.IsFailed());
  }
};

// ---- material, awake and start ----

TEST_F(ItemLayerTest, EachLayerOwnsOneMaterialCopyForItsLifeAndAStampLayerNone) {
  MakeScene();
  GameObject* c = Build(Layer("Rochie") + Layer("Bluza") + Layer("Stele"));
  ItemLayer* dress = LayerOf(c, "Rochie");
  ItemLayer* top = LayerOf(c, "Bluza");
  ItemLayer* stamp = LayerOf(c, "Stele");
  // Bound as a reference because a shared pointer held here would keep the material alive and make
  // the expiry check fail. It must not be read again once the layer is destroyed.
  const auto& material = dress->GetImage()->GetMaterial();
  ASSERT_NE(material, nullptr);
  EXPECT_NE(material, engine::Material::SplitAlpha()) << "a copy, not the shared material";
  EXPECT_NE(material, top->GetImage()->GetMaterial());
  EXPECT_EQ(stamp->GetImage()->GetMaterial(), nullptr);
  EXPECT_FALSE(stamp->HasOwnMaterial());
  std::weak_ptr<engine::Material> copy = material;
  GameObject::DestroyImmediate(dress->Owner());
  EXPECT_TRUE(copy.expired()) << "destroyed with the layer";
}

TEST_F(ItemLayerTest, TheSavedChoiceIsShownOnceTheSceneHasStarted) {
  struct Case {
    const char* What;
    int Level;        // Looks level; 0 plays Events
    bool LoadOldData;
    int Saved;        // -1: nothing saved
    int Index;
    const char* Sprite;
  };
  const Case cases[] = {
      {"a saved choice", 0, true, 3, 3, "0_3"},
      {"a saved choice in Looks", 1, true, 2, 2, "1_2"},
      {"nothing saved: the default look", 0, true, -1, 0, "Coafura Default"},
      {"a layer that does not load old data", 0, false, 3, 0, "(none)"},
      {"a level without sheets never shows it by itself", 2, true, 3, 0, "(none)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetSession(c.Level == 0 ? GameType::Events : GameType::Looks, c.Level, GameSceneType::Dressup);
    session->ResetAllSavedLayers();
    // With -1 nothing is saved after the reset, so the layer stays at 0 and shows the entry's
    // default sprite.
    if (c.Saved >= 0) session->SetSavedLayer("Coafura", c.Saved);
    FakeDressup* scene = MakeScene();
    GameObject* character = Build(Layer("Coafura", c.LoadOldData ? "loadOldData=\"true\"" : ""));
    ItemLayer* layer = LayerOf(character, "Coafura");
    // The saved value must not arrive while the character is built. It is applied only when
    // RunPoints() runs the start point.
    EXPECT_EQ(layer->Index(), 0) << "nothing before the start point";
    RunPoints(scene);
    EXPECT_EQ(layer->Index(), c.Index);
    EXPECT_EQ(SpriteOf(layer->GetImage()), c.Sprite);
    GameObject::DestroyImmediate(character);
    GameObject::DestroyImmediate(scene->Owner());
    // All cases use the same entry, some on another level. Releasing its atlas keeps one case's
    // sprites from being found by the next.
    game::SpriteManager::ReleaseAtlas("Coafura");
  }
}

TEST_F(ItemLayerTest, ALayerDestroyedBeforeTheScenePointsRunIsSkipped) {
  FakeDressup* scene = MakeScene();
  // This layer would load its saved choice, so it has work waiting at the scene's points when it
  // is destroyed. That work has to notice and do nothing, which the missing atlas confirms.
  GameObject* character = Build(Layer("Rochie", "loadOldData=\"true\""));
  GameObject::DestroyImmediate(character);
  RunPoints(scene);
  EXPECT_FALSE(game::SpriteManager::HasAtlas("Rochie"));
}

TEST_F(ItemLayerTest, WritingTheIndexOfTheLightsStretchesThemToTheAnchorsFromTheTop) {
  SetSession(GameType::Looks, 4, GameSceneType::Album);
  FakeDressup* scene = MakeScene();
  GameObject* c = Build(Layer("Lights"));
  RunPoints(scene);
  ItemLayer* lights = LayerOf(c, "Lights");
  lights->SetIndex(2);
  // The sprite comes from sheet level 0 although the session plays Looks level 4, because the
  // album uses that level's sheets.
  EXPECT_EQ(SpriteOf(lights->GetImage()), "0_2");
  engine::RectTransform* rt = lights->GetImage()->Transform();
  EXPECT_FLOAT_EQ(rt->Pivot().x, 0.5f) << "the sprite's own";
  // A pivot of 1 is the top edge. With the size delta and the position at zero, the image then
  // covers exactly the area between its anchors.
  EXPECT_FLOAT_EQ(rt->Pivot().y, 1.f);
  EXPECT_EQ(rt->SizeDelta(), (engine::Vector2{0, 0}));
  EXPECT_EQ(rt->AnchoredPosition(), (engine::Vector2{0, 0}));
}

TEST_F(ItemLayerTest, SaveStoresTheIndexUnderTheEntrysNameAndRaisesOneChange) {
  MakeScene();
  ItemLayer* layer = LayerOf(Build(Layer("Rochie")), "Rochie");
  std::vector<std::pair<std::string, int>> changes;
  session->OnSavedLayerChanged.Subscribe([&](const std::string& _name, int _value) { changes.emplace_back(_name, _value); });
  layer->SetIndex(4);
  layer->Save();
  // The value is already 4, so this second save must not raise another change. Only one entry is
  // expected in the list.
  layer->Save();
  EXPECT_EQ(session->GetSavedLayer("Rochie"), 4);
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"Rochie", 4}}));
}

// ---- exclusives ----

TEST_F(ItemLayerTest, ChoosingAnItemClearsTheCategoriesItExcludesInOrder) {
  FakeDressup* scene = MakeScene();
  GameObject* c = Build(Layer("Rochie") + Layer("Bluza") + Layer("Fusta"));
  for (const char* name : {"Rochie", "Bluza", "Fusta"}) scene->categories.push_back(game::Category{LayerOf(c, name), nullptr});
  // Both start from a saved 2, since a category already at 0 would pass the checks below without
  // having been reset.
  for (const char* name : {"Bluza", "Fusta"}) {
    LayerOf(c, name)->SetIndex(2);
    LayerOf(c, name)->Save();
  }
  ItemLayer* dress = LayerOf(c, "Rochie");
  dress->SetIndex(1);
  dress->CheckExclusives();
  EXPECT_EQ(scene->resets, (std::vector<std::string>{"Bluza", "Fusta"}));
  EXPECT_EQ(LayerOf(c, "Bluza")->Index(), 0);
  EXPECT_EQ(session->GetSavedLayer("Fusta"), 0);
  // The layer that was just chosen must keep its item: the exclusives clear the others and not the
  // one that asked.
  EXPECT_EQ(dress->Index(), 1);
}

TEST_F(ItemLayerTest, AnExcludedCategoryThePickerLacksIsLoggedAndTheRestCleared) {
  FakeDressup* scene = MakeScene();
  GameObject* c = Build(Layer("Rochie") + Layer("Fusta"));
  // Only Fusta is offered. Bluza comes first among the exclusives, so Fusta's reset shows that a
  // missing category does not end the loop.
  scene->categories.push_back(game::Category{LayerOf(c, "Fusta"), nullptr});
  engine::LogCapture log;
  LayerOf(c, "Rochie")->CheckExclusives();
  EXPECT_EQ(scene->resets, (std::vector<std::string>{"Fusta"}));
  EXPECT_TRUE(log.Contains("Rochie excludes Bluza, which the scene's category picker does not offer"));
  scene->hasPicker = false;
  LayerOf(c, "Rochie")->CheckExclusives();
  EXPECT_TRUE(log.Contains("no category picker in the active scene"));
}

// ---- fades ----

// Frames until the image's alpha is _target (within a hair), at most two seconds' worth.
int FramesUntil(engine::Image* _image, float _target, std::function<void(int)> _frames) {
  // Tests before advancing, so an image already at its target returns 0 frames.
  for (int f = 0; f <= 120; ++f) {
    // Reaching the value is not enough. The tween must have ended too, or a fade still registered
    // on the image would count as finished.
    if (std::abs(_image->Alpha() - _target) < 1e-4f && !engine::TweenManager::IsTweening(_image->Key())) return f;
    _frames(1);
  }
  // Given up: -1 lies well outside the tolerance of any fade measured here, so the caller's
  // comparison fails.
  return -1;
}

TEST_F(ItemLayerTest, AFadeTakesPointSixSecondsPerUnitOfOpacity) {
  struct Case {
    float From, To, Seconds;
  };
  // Seconds is 0.6 times the change in opacity, whatever the direction: from 1 to 0.2 is 0.8,
  // which gives 0.48. No change gives 0 and should start no tween.
  const Case cases[] = {{1, 0.5f, 0.3f}, {0.5f, 1, 0.3f}, {1, 0.2f, 0.48f}, {1, 1, 0}, {0.3f, 0.3f, 0}, {0.75f, 1, 0.15f}};
  MakeScene();
  ItemLayer* layer = LayerOf(Build(Layer("Rochie")), "Rochie");
  engine::Image* image = layer->GetImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.From) + " to " + std::to_string(c.To));
    image->SetAlpha(c.From);
    layer->SetTransparency(c.To);
    if (c.Seconds == 0) {
      EXPECT_FLOAT_EQ(image->Alpha(), c.To) << "at once";
      EXPECT_FALSE(engine::TweenManager::IsTweening(image->Key()));
      continue;
    }
    int frames = FramesUntil(image, c.To, [this](int _n) { Frames(_n); });
    // A tween first moves in the frame after it was made.
    EXPECT_NEAR(frames, std::lround(c.Seconds * 60) + 1, 1);
  }
}

TEST_F(ItemLayerTest, ANewFadeReplacesARunningOneSoTheLastRequestWins) {
  MakeScene();
  ItemLayer* layer = LayerOf(Build(Layer("Rochie")), "Rochie");
  engine::Image* image = layer->GetImage();
  layer->SetTransparency(0.5f);  // 0.3 s
  Frames(3);
  layer->SetTransparency(1);  // a short way back, which would end long before the first
  // Longer than both fades together. If the first were still running, it would pull the image to
  // 0.5 after 18 frames, and the final value would not be 1.
  Frames(60);
  EXPECT_FLOAT_EQ(image->Alpha(), 1.f);
}

TEST_F(ItemLayerTest, DestroyingALayerKillsItsFadeWithoutCompletingIt) {
  MakeScene();
  ItemLayer* layer = LayerOf(Build(Layer("Rochie")), "Rochie");
  engine::Image* image = layer->GetImage();
  layer->SetTransparency(0.5f);
  Frames(2);
  // Only the layer component is destroyed. The image stays on its object, so its opacity can still
  // be read afterwards.
  GameObject::Destroy(layer);
  Frames(1);
  float at = image->Alpha();
  EXPECT_FALSE(engine::TweenManager::IsTweening(image->Key()));
  // The whole fade would have taken 18 frames, so 30 more would show any movement that continued.
  Frames(30);
  EXPECT_FLOAT_EQ(image->Alpha(), at);
  // Above the target of 0.5, which shows that the fade was stopped where it was and not jumped to
  // its end.
  EXPECT_GT(at, 0.5f);
}

// ---- particles ----

TEST_F(ItemLayerTest, ParticlesBurstWhereTheTableSaysOrOverEveryPosition) {
  const std::string positions = "<particlePositions><Ref path=\"Character/P0\"/><Ref path=\"Character/P1\"/>"
                                "<Ref path=\"Character/P2\"/></particlePositions>";
  struct Case {
    const char* What;
    bool Table;
    GameType Type;
    int Level;
    GameSceneType Scene;
    int Index;
    // One inner list per burst. The table sends an item to a single point, while a layer without a
    // table bursts once over all of its positions.
    std::vector<std::vector<std::string>> Bursts;
    const char* Logged;
  };
  const Case cases[] = {
      {"Events reads row 0", true, GameType::Events, 4, GameSceneType::Dressup, 2, {{"P1"}}, ""},
      {"Events, item 6", true, GameType::Events, 1, GameSceneType::Dressup, 6, {{"P0"}}, ""},
      {"Looks level 1 reads row 1: item 1 goes to the first token's position", true, GameType::Looks, 1,
       GameSceneType::Dressup, 1, {{"P2"}}, ""},
      {"Looks level 2, item 3", true, GameType::Looks, 2, GameSceneType::Dressup, 3, {{"P0"}}, ""},
      {"without a table: every position in order", false, GameType::Events, 1, GameSceneType::Dressup, 2,
       {{"P0", "P1", "P2"}}, ""},
      {"outside the dress-up scene: nothing", true, GameType::Events, 1, GameSceneType::Makeup, 2, {}, ""},
      {"a row without a token for the item", true, GameType::Looks, 1, GameSceneType::Dressup, 5, {},
       "row 1 of particle table Particles Rochie has no position for item 5"},
      {"no item chosen", true, GameType::Events, 1, GameSceneType::Dressup, 0, {}, "has no position for item 0"},
      {"a level the table has no row for", true, GameType::Looks, 6, GameSceneType::Dressup, 1, {},
       "particle table Particles Rochie has no row 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    SetSession(c.Type, c.Level, c.Scene);
    FakeDressup* scene = MakeScene();
    GameObject* character = Build(Layer("Rochie", c.Table ? "particlePostionData=\"Particles Rochie\"" : "", positions));
    ItemLayer* layer = LayerOf(character, "Rochie");
    // Started after the character is built, so it holds only what the burst itself logs.
    engine::LogCapture log;
    layer->SetIndex(c.Index);
    layer->EmitParticles();
    EXPECT_EQ(scene->bursts, c.Bursts);
    if (*c.Logged) {
      EXPECT_TRUE(log.Contains(c.Logged));
    }
    GameObject::DestroyImmediate(character);
    GameObject::DestroyImmediate(scene->Owner());
  }
}

TEST_F(ItemLayerTest, ATablePositionBeyondTheLayersPositionsIsLoggedAndBurstsNothing) {
  FakeDressup* scene = MakeScene();
  ItemLayer* layer = LayerOf(Build(Layer("Rochie", "particlePostionData=\"Particles Rochie\"",
                                         "<particlePositions><Ref path=\"Character/P0\"/></particlePositions>")),
                             "Rochie");
  engine::LogCapture log;
  // The third token of row 0 is 2, but this layer has a single position, whose index is 0. An
  // index outside the list has to be caught before it is used.
  layer->SetIndex(3);  // row 0 sends item 3 to position 2
  layer->EmitParticles();
  EXPECT_TRUE(scene->bursts.empty());
  EXPECT_TRUE(log.Contains("sends item 3 to position 2, but the layer has 1"));
}

// ---- bubbles ----

class BubbleTest : public ItemLayerTest {
 protected:
  void SetUp() override {
    ItemLayerTest::SetUp();
    SetSession(GameType::Events, 1, GameSceneType::Dressup);  // items 1 to 3 suit level 1
    // The scene comes before the character here as well, since the layers look for an active scene
    // when they are built.
    scene = MakeScene();
    character = Build(Layer("Rochie") + Layer("Bluza") + Layer("Fusta"));
  }
  // Chooses item _index in layer _name and counts it, as the item picker does.
  void Choose(const std::string& _name, int _index) {
    ItemLayer* layer = LayerOf(character, _name);
    // The index is set first because the check judges the item the layer holds at that moment.
    layer->SetIndex(_index);
    layer->CheckForMessage();
  }
  FakeDressup* scene = nullptr;
  GameObject* character = nullptr;
};

TEST_F(BubbleTest, EverySecondCountedChoiceOfAKindAsksForABubbleAndRepeatsInALayerCountOnce) {
  struct Step {
    const char* Layer;
    int Index;
    // Cumulative, not per step: a list that stays the same from one step to the next means that
    // step asked for nothing.
    std::vector<MessageType> Bubbles;  // all bubbles asked for so far
  };
  struct Case {
    const char* What;
    std::vector<Step> Steps;
  };
  using MT = MessageType;
  // Good and bad choices have separate counts, and a count of 2 asks for a bubble and starts
  // again. In the third case items 4 and 18 make the first negative bubble, item 6 counts as 1
  // again, and item 5 makes the second.
  const Case cases[] = {
      {"A, A, B: one encouraging bubble, on B", {{"Rochie", 1, {}}, {"Rochie", 2, {}}, {"Bluza", 3, {MT::Positive}}}},
      {"a bad choice in between does not reset the good count",
       {{"Rochie", 1, {}}, {"Fusta", 5, {}}, {"Bluza", 2, {MT::Positive}}}},
      {"two bad choices in two layers",
       {{"Rochie", 4, {}}, {"Bluza", 18, {MT::Negative}}, {"Fusta", 6, {MT::Negative}}, {"Rochie", 5, {MT::Negative, MT::Negative}}}},
      {"the count starts again after a bubble",
       {{"Rochie", 1, {}}, {"Bluza", 1, {MT::Positive}}, {"Fusta", 1, {MT::Positive}}, {"Rochie", 2, {MT::Positive, MT::Positive}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // A fresh character: destroying the last one forgot its counts.
    GameObject::DestroyImmediate(character);
    character = Build(Layer("Rochie") + Layer("Bluza") + Layer("Fusta"));
    scene->bubbles.clear();
    scene->clears = 0;
    for (size_t i = 0; i < c.Steps.size(); ++i) {
      Choose(c.Steps[i].Layer, c.Steps[i].Index);
      EXPECT_EQ(scene->bubbles, c.Steps[i].Bubbles) << "after step " << i + 1;
    }
    EXPECT_EQ(scene->clears, int(c.Steps.size())) << "every check first clears the bubble shown";
  }
}

TEST_F(BubbleTest, DestroyingTheLayerThatMadeTheLastGoodChoiceResetsTheGoodCount) {
  Choose("Rochie", 1);  // counted: 1
  // Rochie made the latest good choice, so its destruction takes the count from 1 back to 0. Bluza
  // then brings it to 1 and Fusta to 2, which is when the bubble is due.
  GameObject::DestroyImmediate(character->Find("Rochie"));
  Choose("Bluza", 2);  // counted from 0 again: 1
  EXPECT_TRUE(scene->bubbles.empty());
  Choose("Fusta", 3);
  EXPECT_EQ(scene->bubbles, (std::vector<MessageType>{MessageType::Positive}));
}

TEST_F(BubbleTest, DestroyingAnotherLayerKeepsTheCount) {
  Choose("Rochie", 1);
  // Fusta has made no choice, so the good count of 1 from Rochie stands and Bluza's item brings it
  // to 2.
  GameObject::DestroyImmediate(character->Find("Fusta"));
  Choose("Bluza", 2);
  EXPECT_EQ(scene->bubbles, (std::vector<MessageType>{MessageType::Positive}));
}

// ---- broken layers ----

TEST_F(ItemLayerTest, ABrokenLayerFailsTheLoadNamingWhatIsWrong) {
  struct Case {
    const char* What;
    std::string Object;
    const char* Message;
  };
  const Case cases[] = {
      {"a particle table token that is not a number", Layer("Rochie", "particlePostionData=\"Particles Broken\""),
       "particle table \"Particles Broken\", row 1 (line 2): token \"x\" is not a number"},
      {"no image", "<Object name=\"Rochie\"><ItemLayer item=\"Rochie\"/></Object>", "needs an Image on its object"},
      {"no entry", "<Object name=\"Rochie\"><Image/><ItemLayer/></Object>", "names no item catalogue entry"},
      {"an entry that is no item", Layer("Particles Rochie"), "'Particles Rochie' is not an item catalogue entry"},
  };
  MakeScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      Build(c.Object);
      // Reached only when the broken character was built without an exception, which is itself the
      // failure.
      ADD_FAILURE() << "built";
    } catch (const engine::ContentError& e) {
      // Only parts of the message are compared, so the wording around the cause and the file name
      // may change.
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("tests/character.xml"), std::string::npos) << "names the file: " << e.what();
    }
  }
}

}  // namespace
