// The dialog templates of the built content: every sprite they name exists in the baked sheets, every
// button is a large enough target for a child's finger, and the objects the panels need are there.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "game/GameApp.h"
#include "game/ui/FullscreenPanel.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

// Compared with the shorter side of a button, so a wide but flat one fails too.
constexpr float MIN_TARGET = 160;

class DialogTemplatesTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // Has to come before a template is instantiated: its elements name component types, the game's
    // own among them.
    game::GameApp::RegisterAllComponents();
    // These are the baked files and not templates written in the test, so the content has to be
    // built before this runs.
    engine::Assets::Init(DAZZLE_CONTENT_BUILD_DIR);
  }
  void TearDown() override {
    // The scene's objects go first, while the assets they use are still loaded.
    engine::SceneManager::Shutdown();
    engine::Assets::Shutdown();
    CoreFixture::TearDown();
  }
};

TEST_F(DialogTemplatesTest, SpritesResolveButtonsAreLargeAndThePanelsPartsAreThere) {
  // Each template with the parts it must have, as paths from its root object. Just the templates
  // listed here are looked at, so a new dialog needs its own row.
  const std::pair<const char*, std::vector<const char*>> templates[] = {
      {"Loading", {"Panel", "Panel/Text", "Panel/Track/Bar"}},
      {"Message", {"Card/Ok", "Card/Text", "Card/Ribbon/Header"}},
      {"Notice", {"Card/Ok", "Card/Text"}},
      {"Confirmation", {"Card/Yes", "Card/No", "Card/Text"}},
      {"Rate", {"Card/Yes", "Card/No"}},
      {"Pause", {"Card/Sound Slider", "Card/Music Slider", "Card/Withdraw Button", "Card/More Apps", "Card/Close"}},
  };
  for (const auto& [name, parts] : templates) {
    SCOPED_TRACE(name);
    const engine::AssetEntry* entry = engine::Assets::GetCatalogue().Find(name);
    // Stops the test at once, since the entry is dereferenced below.
    ASSERT_NE(entry, nullptr) << "the catalogue lists no template " << name;
    EXPECT_EQ(entry->Type, engine::AssetType::Template);
    // Has to begin before the template is instantiated, because a sprite that is not found shows
    // up here only as a log line.
    engine::LogCapture log;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->Transform()->Stretch();
    engine::GameObject* panel = engine::SceneDocument::Load(entry->File)->Instantiate(canvas);
    EXPECT_NE(panel->GetComponent<game::FullscreenPanel>(), nullptr);
    EXPECT_EQ(log.Count("not found"), 0) << "a sprite the sheets lack";
    for (const char* part : parts) EXPECT_NE(panel->Find(part), nullptr) << part;
    std::vector<engine::Button*> buttons;
    panel->GetComponentsInChildren(buttons, true);
    for (engine::Button* b : buttons) {
      engine::Vector2 size = b->Transform()->Size();
      EXPECT_GE(std::min(size.x, size.y), MIN_TARGET) << b->Owner()->Path();
    }
    // Removed at once, so the next template is built and measured on its own canvas.
    engine::GameObject::DestroyImmediate(canvas);
  }
}

}  // namespace
