// The styling templates of the built content: every sprite they name exists in the baked sheets, the
// parts the pickers and coin panels build with are there, and every control a finger can press is a
// large enough target (the item thumbnail, 120 units, is scaled up with its picker by the scene).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Text.h"
#include "engine/ui/Button.h"
#include "game/GameApp.h"
#include "game/menus/CoinsDisplay.h"
#include "game/styling/CategoryBuilder.h"
#include "game/styling/ItemBuilder.h"
#include "game/ui/FullscreenPanel.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

constexpr float MIN_TARGET = 160;

class StylingTemplatesTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    game::GameApp::RegisterAllComponents();
    engine::Assets::Init(DAZZLE_CONTENT_BUILD_DIR);
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Assets::Shutdown();
    CoreFixture::TearDown();
  }
  static std::shared_ptr<engine::SceneDocument> Document(const std::string& _address) {
    const engine::AssetEntry* entry = engine::Assets::GetCatalogue().Find(_address);
    if (!entry) return nullptr;
    return engine::SceneDocument::Load(entry->File);
  }
  // Buttons that take touches (an indicator whose graphic is no raycast target takes none).
  static void ExpectLargeTargets(engine::GameObject* _root) {
    std::vector<engine::Button*> buttons;
    _root->GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons) {
      auto* g = b->TargetGraphic();
      if (g && !g->RaycastTarget()) continue;
      engine::Vector2 size = b->Transform()->Size();
      EXPECT_GE(std::min(size.x, size.y), MIN_TARGET) << b->Owner()->Path();
    }
  }
};

TEST_F(StylingTemplatesTest, CoinPanelsAndDisplayHaveTheirPartsAndSprites) {
  const std::pair<const char*, std::vector<const char*>> templates[] = {
      {"Coin Award", {"Backdrop", "Amount", "Coin", "Safe Area/Coins", "Safe Area/Coins/Coin Target"}},
      {"Coins For Item", {"Backdrop", "Dialog", "Safe Area/Coin", "Safe Area/Coin/Picture"}},
  };
  for (const auto& [name, parts] : templates) {
    SCOPED_TRACE(name);
    auto doc = Document(name);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->RootName(), name) << "panels are found by their root's name";
    engine::LogCapture log;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->Transform()->Stretch();
    engine::GameObject* panel = doc->Instantiate(canvas);
    EXPECT_NE(panel->GetComponent<game::FullscreenPanel>(), nullptr);
    EXPECT_EQ(log.Count("not found"), 0) << "a sprite the sheets lack";
    for (const char* part : parts) EXPECT_NE(panel->Find(part), nullptr) << part;
    // The flying coin sparkles; in the unlock its first child is the picture that shrinks away.
    engine::GameObject* coin = panel->Find(std::string(name) == "Coin Award" ? "Coin" : "Safe Area/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_NE(coin->GetComponent<engine::ParticleSystem>(), nullptr);
    if (std::string(name) == "Coins For Item") {
      ASSERT_GT(coin->ChildCount(), 0u);
      EXPECT_NE(coin->GetChild(0)->GetComponent<engine::Image>(), nullptr);
    }
    ExpectLargeTargets(panel);
    engine::GameObject::DestroyImmediate(canvas);
  }

  auto doc = Document("Coins Display");
  ASSERT_NE(doc, nullptr);
  engine::LogCapture log;
  engine::GameObject* display = doc->Instantiate(nullptr);
  EXPECT_EQ(display->Name(), "Coins");
  EXPECT_NE(display->GetComponent<game::CoinsDisplay>(), nullptr);
  engine::GameObject* sign = display->Find("Infinite");
  ASSERT_NE(sign, nullptr);
  ASSERT_NE(sign->GetComponent<engine::Image>(), nullptr);
  sign->SetActive(true);  // hidden until the display's first frame; its sprite resolves when it wakes
  EXPECT_NE(sign->GetComponent<engine::Image>()->GetSprite(), nullptr) << "the unlimited sign's sprite";
  EXPECT_EQ(log.Count("not found"), 0);
  ExpectLargeTargets(display);
  engine::GameObject::DestroyImmediate(display);
}

TEST_F(StylingTemplatesTest, PickerTemplatesHaveThePartsThePickersBuildWith) {
  auto thumbnail = Document("Item Thumbnail");
  auto button = Document("Category Button");
  ASSERT_NE(thumbnail, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(game::ItemBuilder::CheckToggleTemplate(*thumbnail), "");
  EXPECT_EQ(game::CategoryBuilder::CheckToggleTemplate(*button), "");
  // The price label shows the price coin: sprite 1 of its set.
  engine::GameObject* t = thumbnail->Instantiate(nullptr);
  t->GetChild(1)->SetActive(true);  // the badge shows only on locked items; its label wakes with it
  auto* price = t->GetChild(1)->GetChild(0)->GetComponent<engine::Text>();
  ASSERT_NE(price, nullptr);
  ASSERT_GE(price->Sprites().size(), 2u);
  EXPECT_NE(price->Sprites()[1], nullptr);
  engine::GameObject::DestroyImmediate(t);
  engine::GameObject* b = button->Instantiate(nullptr);
  EXPECT_GE(std::min(b->Transform()->Size().x, b->Transform()->Size().y), MIN_TARGET);
  engine::GameObject::DestroyImmediate(b);
  for (const char* page : {"Item Page", "Category Page"}) EXPECT_NE(Document(page), nullptr) << page;
}

}  // namespace
