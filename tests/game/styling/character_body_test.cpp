// The character's body: the level's model, set at the scene's start point, with its own material.
#include "game/styling/CharacterBody.h"

#include <gtest/gtest.h>

#include "StylingFixture.h"
#include "engine/core/Log.h"
#include "game/core/GameScene.h"
#include "game/styling/DressupManager.h"

namespace {

// Puts a body into a scene, runs the scene's start to its end and looks at the sprite and material
// the body then has. The body must be added before the start runs, for its work is done there.
// That work is kept by GameScene for all scenes, so it is cleared before and after each test.
class CharacterBodyTest : public StylingFixture {
 protected:
  void SetUp() override {
    StylingFixture::SetUp();
    game::RegisterStylingSceneComponents();
    AddSheet("Defaults0", {"Body 1", "Body 3"});
    StartWithSprites();
    game::GameScene::ClearAllWork();
  }
  void TearDown() override {
    game::GameScene::ClearAllWork();
    StylingFixture::TearDown();
  }
  // A body in a scene whose start point has run.
  engine::Image* StartedBody() {
    engine::Image* image = MakeImage("Body");
    // With no material at the outset, one found later must have come from the body.
    image->SetMaterial(nullptr);
    image->Owner()->AddComponent<game::CharacterBody>();
    auto* scene = engine::GameObject::Create("Scene")->AddComponent<game::GameScene>();
    auto start = scene->_StartPoint();
    Finish(start);
    EXPECT_FALSE(start.IsFailed());
    return image;
  }
};

TEST_F(CharacterBodyTest, ShowsTheModelOfTheSessionsLevel) {
  // Loaded here and not in SetUp, because the other test needs the atlas missing.
  LoadAtlas("Defaults", {{"Defaults0", "Defaults0A"}});
  struct Case {
    int Level;
    const char* Sprite;
  };
  // Level 0 falls back to the first model.
  for (const Case& c : {Case{3, "Body 3"}, Case{1, "Body 1"}, Case{0, "Body 1"}}) {
    SCOPED_TRACE(c.Level);
    SetSession(game::GameType::Events, c.Level, game::GameSceneType::Makeup);
    engine::Image* body = StartedBody();
    EXPECT_EQ(SpriteOf(body), c.Sprite);
    ASSERT_NE(body->GetMaterial(), nullptr);
    EXPECT_NE(body->GetMaterial(), engine::Material::SplitAlpha());  // its own copy
  }
}

TEST_F(CharacterBodyTest, WithoutTheDefaultsAtlasTheBodyIsLeftAndTheFaultLogged) {
  engine::LogCapture log;
  SetSession(game::GameType::Looks, 3, game::GameSceneType::Makeup);
  engine::Image* body = StartedBody();
  EXPECT_EQ(SpriteOf(body), "(none)");
  EXPECT_EQ(log.Count("The atlas Defaults is not loaded"), 1);
}

}  // namespace
