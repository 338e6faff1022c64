// The photo editor as authored (tests/game/album/Edit Canvas.xml) over the built content, opened on a
// photo on a tall phone, a taller one with a notch and a landscape screen: every sprite it names exists,
// the open canvas covers the usable screen, every control is a large enough target inside the safe area,
// and a selected stamp shows its tools. With DAZZLE_EDIT_SHOTS=<folder> it leaves a screenshot of each
// shape there, for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>

#include "../GameFixture.h"
#include "engine/core/SceneFile.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/Canvas.h"
#include "engine/render/Display.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "game/GameApp.h"
#include "game/album/EditCanvas.h"
#include "game/album/EditComponents.h"
#include "game/album/IPhotoTextures.h"
#include "game/album/Stamp.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/data/DataSettings.h"
#include "game/data/XMLAlbum.h"
#include "game/assets/SpriteManager.h"
#include "game/styling/Item.h"

namespace {

// Compared with the shorter side of a button's own Size, in design units and not in screen pixels.
// By the scale used in the test, 160 units are 160 pixels on the 1920-high screen, 200 on the
// 2400-high one and 90 on the 1080-high one.
constexpr float MIN_TARGET = 160;
// The key under which the photo is added to the album and by which the editor is then asked to
// open it, so both calls must use the same text.
constexpr const char* PHOTO = "2024-05-01 13-05-09-7";

// Plays the album scene for the editor. It hands out one texture as both the stock and the edited
// photo, whatever name is asked for, which is enough for a test that looks at the layout and not
// at the pixels.
class LayoutAlbum : public game::GameScene, public game::IPhotoTextures {
 public:
  // Null until the test assigns it, which it does straight after adding the component and before
  // the start points run.
  std::shared_ptr<engine::Texture> photo;
  std::shared_ptr<engine::Texture> GetStockTexture(const std::string&) const override { return photo; }
  std::shared_ptr<engine::Texture> GetEditedTexture(const std::string&) const override { return photo; }
  // Drops the pixels it is given; the test closes nothing and saves nothing, so no check depends
  // on them.
  engine::IoStatus SetEdits(const std::string&, std::span<const uint8_t>) override { return {}; }
};

// One screen to run the whole test on. Name also becomes part of the test's name, where gtest
// accepts letters, digits and underscores, and the start of the screenshot's file name.
struct Shape {
  const char* Name;
  int Width, Height;
  engine::Rect Safe;  // pixels, y up
};

// Runs the test body once for each Shape with a display of that size. The managers, the catalogue
// and the album are static and outlive a test, so SetUp starts them from a known state and
// TearDown puts them back for the next shape.
class EditCanvasLayoutTest : public GameFixture, public ::testing::WithParamInterface<Shape> {
 protected:
  // The base comes first because the data folder is made below its directory. The display is
  // opened with the shape's size and safe area before anything is laid out, and the components are
  // registered before the test parses scenes that name them.
  void SetUp() override {
    GameFixture::SetUp();
    const Shape& s = GetParam();
    engine::Display::Settings settings;
    settings.Headless = true;
    settings.ScreenWidth = s.Width;
    settings.ScreenHeight = s.Height;
    settings.SafeArea = s.Safe;
    std::string error;
    // A fatal failure here leaves SetUp at once; gtest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(engine::Display::Open(settings, error)) << error;
    game::GameApp::RegisterAllComponents();
    game::RegisterEditComponents();
    game::Item::ClearCatalogue();
    engine::Assets::Init(DAZZLE_CONTENT_BUILD_DIR);
    data = dir / "data";
    std::filesystem::create_directories(data);
    // The folder is switched before Unload, so the next use of the album reads from this test's
    // new folder and not from what an earlier test left in memory.
    game::DataSettings::SetDataFolder(data);
    game::XMLAlbum::Unload();
    session = std::make_shared<game::Session>();
    session->Scene = game::GameSceneType::Album;
    game::GameManager::Session = session;
  }
  // The stamps are deselected while their objects still exist, then the scenes go, then the
  // display they were drawn on. The base is torn down last, the reverse of SetUp.
  void TearDown() override {
    game::Stamp::DeselectAllStamps();
    engine::SceneManager::Shutdown();
    engine::Display::Close();
    game::XMLAlbum::Unload();
    game::Item::ClearCatalogue();
    game::GameManager::Session = nullptr;
    game::GameManager::BlockKeys = false;
    game::IPhotoEditor::Unregister();
    GameFixture::TearDown();
  }

  std::filesystem::path data;
  // The same object as GameManager::Session, so a layer the test saves here is the one the game
  // code sees.
  std::shared_ptr<game::Session> session;
};

// Builds the managers, the photo and the authored canvas by hand, in the order the game needs
// them, opens the editor and measures it in screen pixels. It then measures again with a stamp
// selected, because the tool panel brings other buttons onto the screen.
TEST_P(EditCanvasLayoutTest, TheOpenEditorCoversTheUsableScreenWithLargeControlsInsideTheSafeArea) {
  const Shape& shape = GetParam();
  // Listens from before the first load, so the counts further down also cover sprites missed while
  // the atlas and the canvas were being set up.
  engine::LogCapture log;
  // The least scene the editor needs: the managers, and the click blocker that GameManager finds
  // by name, which starts inactive and covers the full screen.
  engine::SceneDocument::Parse(R"(<Scene><Object name="Managers">
      <GameManager clickBlocker="Click Blocker"/><CameraManager targetResolution="1080 1920"/><SpriteManager/></Object>
      <Object name="Click Blocker" active="false"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>
        <Canvas sortingOrder="90"/><Image color="#00000000"/></Object></Scene>)", "main.xml")
      ->InstantiateInto(engine::SceneManager::MainScene());
  const engine::RectInt usable = game::CameraManager::UsablePixelRect();
  // The category buttons' pictures, which the game loads at start.
  auto runtime = game::SpriteManager::LoadAtlas("Runtime", "Runtime", {{"Runtime0", "Runtime0A"}, {"Runtime1", "Runtime1A"}});
  Finish(runtime);
  ASSERT_FALSE(runtime.IsFailed());

  // The photo: a soft gradient the size of the usable screen.
  auto photo = std::make_shared<engine::Texture>(
      engine::Texture::Create(usable.width, usable.height, engine::TextureFormat::RGB24).Value());
  // Each product is formed before the integer division; dividing first would give 0 and a flat
  // colour. With a width of 1080 red runs from 120 to 120 + 107900 / 1080 = 219, and green stays
  // below 230, so neither overflows its byte.
  for (int y = 0; y < usable.height; ++y)
    for (int x = 0; x < usable.width; ++x)
      photo->SetPixel(x, y, {uint8_t(120 + 100 * x / usable.width), uint8_t(150 + 80 * y / usable.height), 220, 255});
  // Activate is given just a name, so the photo must be in the album before the editor is opened.
  ASSERT_TRUE(game::XMLAlbum::AddPhoto(PHOTO, game::GameType::Looks, *photo));

  auto* album = engine::GameObject::Create("Album")->AddComponent<LayoutAlbum>();
  album->photo = photo;
  // As the album scene holds it: a child of the scene's full-screen root (its fitter keeps it to the
  // usable band).
  engine::GameObject* root = engine::GameObject::Create("Album Canvas");
  root->AddComponent<engine::Canvas>();
  root->Transform()->Stretch();
  auto doc = engine::SceneDocument::Load((std::filesystem::path(DAZZLE_SOURCE_DIR) / "tests/game/album/Edit Canvas.xml").string());
  engine::GameObject* o = doc->Instantiate(root);
  auto* editor = o->GetComponent<game::EditCanvas>();
  ASSERT_NE(editor, nullptr);
  // No scene loader runs here, so the test drives the awake and start points itself, each to its
  // end before the next, and the canvas must already hang under the root by then.
  auto awake = album->_AwakePoint();
  Finish(awake);
  ASSERT_FALSE(awake.IsFailed());
  auto start = album->_StartPoint();
  Finish(start);
  Frames(2);
  editor->Build();

  // The photo is said to be 540 by 960, half the design size each way, and the growth starts from
  // the root's own position.
  auto open = editor->Activate(PHOTO, {540, 960}, root->Transform()->WorldPosition());
  Finish(open);
  ASSERT_TRUE(editor->Active());
  Frames(60);  // the controls slide in
  EXPECT_EQ(log.Count("not found"), 0) << "a sprite the sheets lack";
  EXPECT_EQ(log.Count("failed"), 0);

  // The canvas covers the usable band.
  engine::Vector2 corners[4];
  o->Transform()->GetWorldCorners(corners);
  // Turns the corners' design units into pixels: 2400 / 1920 = 1.25 on the tall screen, 1080 /
  // 1920 = 0.5625 in landscape. Corner 0 is the lower left one and corner 2 the upper right one.
  const float scale = float(engine::Screen::Height()) / 1920.f;  // screen pixels per design unit
  EXPECT_NEAR(corners[0].x * scale, float(usable.x), 1.5f) << shape.Name;
  EXPECT_NEAR(corners[2].x * scale, float(usable.x + usable.width), 1.5f) << shape.Name;
  // The canvas is expected to start at pixel row 0, so its top edge is compared with the band's
  // height alone.
  EXPECT_NEAR(corners[0].y * scale, 0, 1.5f);
  EXPECT_NEAR(corners[2].y * scale, float(usable.height), 1.5f);

  // Checks the buttons as they are at the moment of the call; _when goes into the failure text to
  // tell the two calls apart.
  auto checkControls = [&](const char* _when) {
    std::vector<engine::Button*> buttons;
    o->GetComponentsInChildren(buttons, false);
    EXPECT_FALSE(buttons.empty());
    for (engine::Button* b : buttons) {
      engine::Vector2 size = b->Transform()->Size();
      // Taking the shorter side means a long thin button fails as well: 400 by 120 counts as 120.
      EXPECT_GE(std::min(size.x, size.y), MIN_TARGET) << _when << ": " << b->Owner()->Path();
      engine::Vector2 c[4];
      b->Transform()->GetWorldCorners(c);
      float left = c[0].x * scale, bottom = c[0].y * scale, right = c[2].x * scale, top = c[2].y * scale;
      // Sideways the tighter of the safe area and the usable band counts, with half a pixel
      // allowed for rounding. Up and down the safe area alone counts: on the tall screen from 80
      // to 80 + 2200 = 2280.
      EXPECT_GE(left, std::max(shape.Safe.x, float(usable.x)) - 0.5f) << _when << ": " << b->Owner()->Path();
      EXPECT_LE(right, std::min(shape.Safe.x + shape.Safe.width, float(usable.x + usable.width)) + 0.5f)
          << _when << ": " << b->Owner()->Path();
      EXPECT_GE(bottom, shape.Safe.y - 0.5f) << _when << ": " << b->Owner()->Path();
      EXPECT_LE(top, shape.Safe.y + shape.Safe.height + 0.5f) << _when << ": " << b->Owner()->Path();
    }
  };
  checkControls("editing");
  std::vector<engine::Toggle*> categories;
  o->Find("Safe/Pickers/Category Builder")->GetComponentsInChildren(categories, false);
  EXPECT_EQ(categories.size(), 6u) << "Lights, Filter and the four stamp families";

  // Does nothing unless the variable is set, so a normal run writes no files. The folder must
  // exist already, since a stream doesn't create one. A failed ASSERT in here leaves the lambda
  // and not the test.
  auto shoot = [&](const std::string& _suffix) {
    const char* folder = std::getenv("DAZZLE_EDIT_SHOTS");
    if (!folder) return;
    auto shot = engine::Texture::Create(engine::Screen::Width(), engine::Screen::Height(), engine::TextureFormat::RGB24).Value();
    // One more frame, so the pixels read back show the state just set up.
    Frames(1);
    ASSERT_TRUE(engine::ScreenCapture::ReadPixels({0, 0, engine::Screen::Width(), engine::Screen::Height()}, shot));
    auto png = shot.EncodeToPNG().Value();
    std::ofstream(std::filesystem::path(folder) / (std::string(shape.Name) + _suffix + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  };
  // A light, a filter, a stamp on the photo.
  session->SetSavedLayer("Lights", 2);
  session->SetSavedLayer("Filter", 5);  // the vignette: plain to see
  o->Find("Safe/Pickers/Category Builder")->GetComponent<game::CategoryBuilder>()->SetSavedValues();
  // The last argument says whether the new stamp is selected. This one is not, so the first
  // picture shows the edit controls and not the stamp tools.
  editor->StampEditor()->CreateStamp(game::Item::Get("Stele"), 2, 150, 300, 20, 0.75f, false);
  Frames(5);
  shoot("");

  // A selected stamp: the tools in place of the edit controls.
  editor->StampEditor()->CreateStamp(game::Item::Get("Inimi"), 1, -120, -100, 0, 0.75f, true);
  Frames(30);
  EXPECT_TRUE(o->Find("Safe/Tool Panel")->ActiveInHierarchy());
  checkControls("a stamp selected");
  shoot(" stamp");
  EXPECT_EQ(log.Count("not found"), 0) << "a sprite the sheets lack";
}

// The portrait screen matches the design size, so a unit is a pixel there. The tall one loses 80
// pixels at the bottom and 2400 - 2280 = 120 at the top, which shows up controls placed by the
// screen's edge instead of the safe area's.
INSTANTIATE_TEST_SUITE_P(Shapes, EditCanvasLayoutTest,
                         ::testing::Values(Shape{"Portrait1080x1920", 1080, 1920, {0, 0, 1080, 1920}},
                                           Shape{"Tall1080x2400", 1080, 2400, {0, 80, 1080, 2200}},
                                           Shape{"Landscape1920x1080", 1920, 1080, {0, 0, 1920, 1080}}),
                         [](const ::testing::TestParamInfo<Shape>& _info) { return std::string(_info.param.Name); });

}  // namespace
