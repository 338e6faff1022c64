// The age gate, privacy and grown-ups' templates of the built content: their sprites exist, every
// control (buttons, toggles, drop-downs, keypad keys) is a target a child's finger finds, the cards fit
// the narrowest usable width with a margin, and the objects the panels need are there.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/GameApp.h"
#include "game/ui/FullscreenPanel.h"
#include "game/ui/PrivacyComponents.h"
#include "tests/engine/core/CoreFixture.h"

namespace {

// Compared with the shorter side of a control, so a 300 x 150 button would be too small.
constexpr float MIN_TARGET = 160;
constexpr float DESIGN_WIDTH = 1080;
// The widest card allowed is therefore 1080 - 2 * 40 = 1000 units.
constexpr float CARD_MARGIN = 40;  // each side

// Works on the content directory that the build produced instead of on templates written in the
// test, so it fails when the authored content and the code drift apart.
class PrivacyTemplatesTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The component types are registered before a template is instantiated, because the template
    // names its components in text and they have to be known by then.
    game::GameApp::RegisterAllComponents();
    game::RegisterPrivacyComponents();
    engine::Assets::Init(DAZZLE_CONTENT_BUILD_DIR);
  }
  void TearDown() override {
    // Shut down in the reverse order of set-up: scenes first, then the assets, then the base
    // fixture.
    engine::SceneManager::Shutdown();
    engine::Assets::Shutdown();
    CoreFixture::TearDown();
  }
};

TEST_F(PrivacyTemplatesTest, SpritesResolveControlsAreLargeCardsFitAndThePanelsPartsAreThere) {
  std::vector<const char*> keypad = {"Card/Words", "Card/Typed/Text", "Card/Close"};
  // The part lists hold bare character pointers, so the strings behind them must outlive the loop;
  // static storage sees to that.
  static const std::string DIGITS[] = {"Card/Keypad/Digit 0", "Card/Keypad/Digit 1", "Card/Keypad/Digit 2",
                                       "Card/Keypad/Digit 3", "Card/Keypad/Digit 4", "Card/Keypad/Digit 5",
                                       "Card/Keypad/Digit 6", "Card/Keypad/Digit 7", "Card/Keypad/Digit 8",
                                       "Card/Keypad/Digit 9"};
  for (const std::string& d : DIGITS) keypad.push_back(d.c_str());
  // Paths are relative to the panel's root, and each list names objects inside "Card".
  const std::pair<const char*, std::vector<const char*>> templates[] = {
      {"Age", {"Card/Entry/Year", "Card/Entry/Month", "Card/Entry/Day", "Card/OK", "Card/Cancel", "Card/Close"}},
      {"Privacy Settings", {"Card/Yes", "Card/No", "Card/Close"}},
      {"Privacy Policy Panel", {"Card/Policy", "Card/Policy/Content", "Card/Close"}},
      {"Withdraw", {"Card/Yes", "Card/No", "Card/Close"}},
      {"For Grown-Ups", keypad},
  };
  for (const auto& [name, parts] : templates) {
    SCOPED_TRACE(name);
    const engine::AssetEntry* entry = engine::Assets::GetCatalogue().Find(name);
    // The entry is read on the next lines, so a missing template ends the test here instead of
    // dereferencing null.
    ASSERT_NE(entry, nullptr) << "the catalogue lists no template " << name;
    EXPECT_EQ(entry->Type, engine::AssetType::Template);
    // The capture has to exist before the panel is instantiated, since that is when a missing
    // sprite would be logged. A new one for each template keeps the counts apart.
    engine::LogCapture log;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Stretching the canvas gives it an area, so that the sizes of anchored children can be
    // measured.
    canvas->Transform()->Stretch();
    engine::GameObject* panel = engine::SceneDocument::Load(entry->File)->Instantiate(canvas);
    EXPECT_EQ(panel->Name(), name) << "named after its template, so scripts find it";
    EXPECT_NE(panel->GetComponent<game::FullscreenPanel>(), nullptr);
    EXPECT_EQ(log.Count("not found"), 0) << "a sprite the sheets lack";
    for (const char* part : parts) EXPECT_NE(panel->Find(part), nullptr) << part;
    std::vector<engine::Selectable*> controls;
    panel->GetComponentsInChildren(controls, true);
    // An empty list would let the size check below pass without looking at anything.
    EXPECT_FALSE(controls.empty());
    for (engine::Selectable* c : controls) {
      if (!c->Interactable()) continue;  // a thin scrollbar shows where the text is; the text itself is dragged
      engine::Vector2 size = c->Transform()->Size();
      EXPECT_GE(std::min(size.x, size.y), MIN_TARGET) << c->Owner()->Path();
    }
    // A missing card has already been reported through its parts above, so this only avoids using
    // a null pointer.
    if (engine::GameObject* card = panel->Find("Card")) {
      EXPECT_LE(card->Transform()->Size().x, DESIGN_WIDTH - 2 * CARD_MARGIN);
    }
    // Destroying the canvas takes the panel with it, and the next template starts on an empty
    // tree.
    engine::GameObject::DestroyImmediate(canvas);
  }
}

}  // namespace
