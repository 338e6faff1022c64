// The album scene: its pages, the damaged records it leaves out, deletion, editing, the gallery export
// once a visit, the back key's levels, the cached textures and the photo names.
#include "game/album/AlbumManager.h"

#include <gtest/gtest.h>

#include "AlbumFixture.h"
#include "engine/io/ImageCodec.h"
#include "engine/ui/AspectRatioFitter.h"
#include "game/ui/MessagePanelData.h"
#include "game/data/XMLAlbum.h"

using album_testing::AlbumFixture;
using game::AlbumManager;
using game::GameType;
using game::PanelManager;
using game::TransitionManager;
using game::XMLAlbum;

namespace {

// ---- photo names ----

TEST(AlbumTimeAsString, IsTheLocalTimeWithHyphensAndTheMillisecondWithoutLeadingZeros) {
  // Hour, minute and second are padded to two digits but the millisecond is not: 5, 50 and 500 ms
  // end in -5, -50 and -500 and so stay distinct. Text order is therefore not time order within a
  // second, as -50 sorts before -7.
  struct Case {
    int Hour, Minute, Second, Millisecond;
    const char* Expected;
  } cases[] = {
      {13, 5, 9, 7, "2024-05-01 13-05-09-7"},
      {13, 5, 9, 0, "2024-05-01 13-05-09-0"},
      {13, 5, 9, 5, "2024-05-01 13-05-09-5"},
      {13, 5, 9, 50, "2024-05-01 13-05-09-50"},
      {13, 5, 9, 500, "2024-05-01 13-05-09-500"},
      {0, 0, 0, 999, "2024-05-01 00-00-00-999"},
  };
  for (const Case& c : cases) {
    game::DateTime at = *game::DateTime::FromParts(2024, 5, 1, c.Hour, c.Minute, c.Second, c.Millisecond);
    // The lambda holds its own copy of the time, because the static source outlives this pass of
    // the loop.
    game::DateTime::SetNowSource([at] { return at; });
    EXPECT_EQ(AlbumManager::GetTimeAsString(), c.Expected);
    EXPECT_TRUE(XMLAlbum::IsSafePhotoName(AlbumManager::GetTimeAsString()));
  }
  // The source is static, so without this the last case's fixed time would leak into later tests.
  game::DateTime::SetNowSource(nullptr);
}

// Boots the managers once for each test, so a test only has to keep its photos and then open the
// album. Photos must be kept before OpenAlbum, since the pages are made from the records present
// then. The edit canvas in the scene is a fake that records the calls it gets, which lets these
// tests check the album's side alone.
class AlbumTest : public AlbumFixture {
 protected:
  void SetUp() override {
    AlbumFixture::SetUp();
    Boot();
  }
  // Photos named A (oldest) to C (newest) in Looks, and X in Events.
  void KeepFour() {
    // The order of the calls is the order of age, so X lies between B and C. A page list that
    // ignored the mode would show it in the middle.
    Keep(GameType::Looks, {"A", "B"});
    Keep(GameType::Events, {"X"});
    Keep(GameType::Looks, {"C"});
  }
  static game::HorizontalPagedScroll* Scroller() {
    return engine::SceneManager::Find("Album/Scroller")->GetComponent<game::HorizontalPagedScroll>();
  }
  // The badge shows by its scale: 0 means hidden, and the tests take more than 0.5 as visible.
  static float BadgeScale() { return engine::SceneManager::Find("Album/Saved Indicator")->Transform()->LocalScale().x; }
  // Says yes on the confirmation in view and runs until its work has finished.
  void Confirm(int _frames = 120) {
    // Makes sure that Yes is pressed in the confirmation and not in some other panel. The frames
    // afterwards let the panel close and the confirmed work run.
    ASSERT_EQ(LiveName(), "Confirmation");
    PressInLive("Yes");
    Frames(_frames);
  }
};

// ---- pages ----

TEST_F(AlbumTest, ThePagesShowTheModesPhotosNewestFirstEachOnItsEditedPhoto) {
  KeepFour();
  // The edited files differ from the stock ones, as after an edit: the page shows the edited one.
  ASSERT_TRUE(XMLAlbum::GetPhoto("B")->SetEditedPhoto(*Picture(250)).Ok());
  // Without this the album could show records still in memory. Now B's edited picture has to come
  // from its file.
  XMLAlbum::Unload();
  AlbumManager* album = OpenAlbum();
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->PageNames(), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(Page("X"), nullptr) << "the other mode's photo";
  EXPECT_EQ(Scroller()->PageCount(), 3);
  auto* shown = Page("B")->Find("Photo")->GetComponent<engine::RawImage>();
  EXPECT_EQ(shown->GetTexture(), album->GetEditedTexture("B"));
  // The photos pass through JPEG, which is lossy, so colours are compared within 3 levels. The
  // edit gives 250 while the stock photo keeps its 50.
  EXPECT_NEAR(album->GetEditedTexture("B")->GetPixel(5, 5).r, 250, 3);
  EXPECT_NEAR(album->GetStockTexture("B")->GetPixel(5, 5).r, 50, 3);
  EXPECT_EQ(album->GetStockTexture("B")->Format(), engine::TextureFormat::RGB24);
  // Photos of the other mode are not cached either, so asking for one gives null even though its
  // record exists.
  EXPECT_EQ(album->GetStockTexture("X"), nullptr);
  EXPECT_EQ(Canvas()->Builds, 1) << "the start point builds the canvas";
  EXPECT_FLOAT_EQ(Page("A")->Find("Photo")->GetComponent<engine::AspectRatioFitter>()->AspectRatio(),
                  game::CameraManager::CurrentRatio());
}

TEST_F(AlbumTest, ARecordWhoseFilesAreMissingDamagedOrNotPhotosIsLeftOutByNameAndNothingIsDeleted) {
  auto jpeg = [](int _w, int _h) {
    return engine::Texture::Create(_w, _h, engine::TextureFormat::RGB24).Value().EncodeToJPG(75).Value();
  };
  auto write = [](const std::filesystem::path& _p, const std::vector<uint8_t>& _bytes) {
    std::ofstream(_p, std::ios::binary).write(reinterpret_cast<const char*>(_bytes.data()), long(_bytes.size()));
  };
  // Each case breaks just one of a photo's two files and leaves the other intact, so the logged
  // reason can only come from that file. Damage gets the stock path first and the edited path
  // second.
  struct Case {
    const char* Name;
    std::function<void(const std::filesystem::path& _stock, const std::filesystem::path& _edited)> Damage;
    std::string Problem;
  } cases[] = {
      {"no stock", [](auto& s, auto&) { std::filesystem::remove(s); }, "its stock file is missing"},
      {"no edit", [](auto&, auto& e) { std::filesystem::remove(e); }, "its edited file is missing"},
      {"truncated",
       [](auto& s, auto&) { std::filesystem::resize_file(s, std::filesystem::file_size(s) / 2); },
       "its stock file does not decode"},
      {"a png",
       [&](auto&, auto& e) {
         // This image is whole and would decode as a PNG. It is refused for its format and not for
         // damage.
         write(e, engine::Texture::Create(8, 8, engine::TextureFormat::RGB24).Value().EncodeToPNG().Value());
       },
       "its edited file is not a JPEG image"},
      {"huge", [&](auto& s, auto&) { write(s, jpeg(AlbumManager::MAX_PHOTO_DIMENSION + 8, 16)); }, "its stock file is " + std::to_string(AlbumManager::MAX_PHOTO_DIMENSION + 8) + " x 16 pixels"},
      {"a folder",
       [](auto& s, auto&) {
         // The file has to go first, as a directory cannot be created under a name already taken.
         // The path then exists but cannot be read, which must be told apart from a missing file.
         std::filesystem::remove(s);
         std::filesystem::create_directory(s);
       },
       "its files cannot be read"},
  };
  // The damaged photos lie between two good ones in age. Good Old appears only if the album
  // carries on past every bad record, and Good New shows that the newest is still first.
  std::vector<std::string> names{"Good Old"};
  for (const Case& c : cases) names.push_back(c.Name);
  names.push_back("Good New");
  Keep(GameType::Looks, names);
  // The damage comes after Keep, so the records themselves are valid and only the files behind
  // them are wrong.
  for (const Case& c : cases) c.Damage(PhotoFile(c.Name), PhotoFile(std::string(c.Name) + "_edit"));
  // Both snapshots are taken after the damage, so files the cases removed are not expected back.
  // They show whether opening the album deletes or rewrites anything.
  std::string albumBefore = ReadFile(data / "album");
  std::vector<std::filesystem::path> filesBefore;
  for (auto& e : std::filesystem::directory_iterator(data / "Photos")) filesBefore.push_back(e.path());
  XMLAlbum::Unload();

  // The capture must exist before the album opens, because the reasons are logged during the
  // opening.
  engine::LogCapture log;
  AlbumManager* album = OpenAlbum();
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->PageNames(), (std::vector<std::string>{"Good New", "Good Old"}));
  EXPECT_EQ(Scroller()->PageCount(), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_TRUE(log.Contains("The photo " + std::string(c.Name) + " is left out of the album: " + c.Problem));
    EXPECT_EQ(Page(c.Name), nullptr);
  }
  EXPECT_EQ(ReadFile(data / "album"), albumBefore) << "the records stay";
  for (const auto& f : filesBefore) EXPECT_TRUE(std::filesystem::exists(f)) << f;
}

// Guards against state that a failed decode leaves behind in the decoder. The truncated data is
// the first half of a valid JPEG, and a good decode follows first one failure and then two in a
// row, so leftovers of either would make it fail.
TEST(AlbumDecodePhoto, AGoodPhotoDecodesRightAfterOneThatBrokeOffBeforeItsImage) {
  auto good = engine::Texture::Create(30, 40, engine::TextureFormat::RGB24).Value().EncodeToJPG(75).Value();
  std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
  struct Case {
    const char* Name;
    const std::vector<uint8_t>* Bytes;
    bool Decodes;
  } cases[] = {{"good", &good, true}, {"truncated", &truncated, false}, {"good after it", &good, true},
               {"truncated", &truncated, false}, {"truncated again", &truncated, false}, {"good", &good, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    engine::IoResult<engine::Texture> decoded = AlbumManager::DecodePhoto(*c.Bytes);
    EXPECT_EQ(decoded.Ok(), c.Decodes) << decoded.Error().Message;
    // The value may be read only when decoding succeeded, so the failing cases stop at the check
    // above.
    if (decoded) {
      EXPECT_EQ(decoded.Value().Width(), 30);
    }
  }
}

// ---- deleting ----

TEST_F(AlbumTest, DeletingOneOfSeveralAsksFirstThenKeepsTheAlbumOpenOnTheNearestPage) {
  KeepFour();
  AlbumManager* album = OpenAlbum();
  ASSERT_NE(album, nullptr);
  // The first round answers No and must leave the file alone. The second round answers Yes, so the
  // deletion is tied to the answer and not to the button.
  PageButton("C", "Delete")->OnClick.Invoke();
  Frames(30);
  ASSERT_EQ(LiveName(), "Confirmation");
  EXPECT_EQ(TextAt("Text"), AlbumManager::DELETE_MESSAGE);
  EXPECT_TRUE(Live()->BackgroundEnabled());
  PressInLive("No");
  Frames(30);
  EXPECT_TRUE(std::filesystem::exists(PhotoFile("C")));

  PageButton("C", "Delete")->OnClick.Invoke();
  Frames(30);
  Confirm();
  EXPECT_EQ(TransitionManager::CurrentSceneName(), "Album");
  EXPECT_EQ(album->PageNames(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(Page("C"), nullptr);
  EXPECT_EQ(Scroller()->PageCount(), 2);
  EXPECT_FALSE(std::filesystem::exists(PhotoFile("C")));
  EXPECT_FALSE(std::filesystem::exists(PhotoFile("C_edit")));
  // Reading the records afresh shows that the deletion was saved and not just applied to the open
  // pages. The other mode's X must survive that save.
  XMLAlbum::Unload();
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Looks), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Events), (std::vector<std::string>{"X"}));
  EXPECT_TRUE(PanelManager::OnBack) << "the album still answers the back key";
  EXPECT_NE(album->GetStockTexture("C"), nullptr) << "cached until the album is left";
}

TEST_F(AlbumTest, DeletingTheOnlyPhotoOfTheModeLeadsBackToTheModesLevelSelect) {
  for (GameType mode : {GameType::Looks, GameType::Events}) {
    SCOPED_TRACE(std::string(game::ToString(mode)));
    // Clears what the previous round left on disk and in memory, so each mode starts with exactly
    // one photo of its own and one of the other mode.
    std::filesystem::remove_all(data / "Photos");
    std::filesystem::remove(data / "album");
    XMLAlbum::Unload();
    Keep(GameType::Looks, {"L"});
    Keep(GameType::Events, {"E"});
    // The mode has to be set before the album opens, because it decides which photos become pages
    // and which level select follows.
    session->Type = mode;
    std::string only = mode == GameType::Looks ? "L" : "E";
    std::string other = mode == GameType::Looks ? "E" : "L";
    ASSERT_NE(OpenAlbum(), nullptr);
    PageButton(only, "Delete")->OnClick.Invoke();
    Frames(30);
    Confirm(60);
    // The scene change takes a varying number of frames, so the test waits for its name instead of
    // relying on the 60 frames above.
    ASSERT_TRUE(RunUntilScene("LS " + std::string(game::ToString(mode))));
    EXPECT_FALSE(PanelManager::OnBack) << "the handler goes with the album";
    EXPECT_FALSE(std::filesystem::exists(PhotoFile(only)));
    EXPECT_TRUE(std::filesystem::exists(PhotoFile(other)));
    XMLAlbum::Unload();
    EXPECT_TRUE(XMLAlbum::GetPhotoNamesOfType(mode).empty());
  }
}

// ---- editing ----

TEST_F(AlbumTest, EditOpensTheCanvasAtThePhotosPlaceAndTheEditButtonsCloseItWithOrWithoutSaving) {
  Keep(GameType::Looks, {"A"});
  ASSERT_NE(OpenAlbum(), nullptr);
  PageButton("A", "Edit")->OnClick.Invoke();
  // No frame has run since the click, so the album must call the canvas directly from the button.
  ASSERT_EQ(Canvas()->Activations.size(), 1u);
  const auto& opened = Canvas()->Activations[0];
  EXPECT_EQ(opened.Photo, "A");
  engine::RectTransform* photo = Page("A")->Find("Photo")->Transform();
  engine::Vector2 corners[4];
  // Corners 0 and 2 are opposite ones, so their difference gives the photo's width and height in
  // world units. That is the size the canvas has to start from to cover the photo on the page.
  photo->GetWorldCorners(corners);
  EXPECT_NEAR(opened.Size.x, corners[2].x - corners[0].x, 0.5f);
  EXPECT_NEAR(opened.Size.y, corners[2].y - corners[0].y, 0.5f);
  EXPECT_GT(opened.Size.y, 0);
  EXPECT_NEAR(opened.Position.x, photo->WorldPosition().x, 0.5f);
  EXPECT_NEAR(opened.Position.y, photo->WorldPosition().y, 0.5f);

  SceneButton("Edit Canvas/Back Edit")->OnClick.Invoke();
  SceneButton("Edit Canvas/Save Edit")->OnClick.Invoke();
  // The flag says whether to save: Back passes false and Save passes true, in the order of the
  // clicks.
  EXPECT_EQ(Canvas()->Deactivations, (std::vector<bool>{false, true}));
}

TEST_F(AlbumTest, ResetIsUsableExactlyWhileSomeEditIsPresentAndAsksBeforeResetting) {
  Keep(GameType::Looks, {"A"});
  ASSERT_NE(OpenAlbum(), nullptr);
  engine::Button* reset = SceneButton("Edit Canvas/Reset Edit");
  EXPECT_FALSE(reset->Interactable());
  // The canvas reports whether everything is at its default. False means that some edit is present
  // and enables the button, true disables it again. Before the first report the button is off.
  Canvas()->AllDefault.Raise(false);
  EXPECT_TRUE(reset->Interactable());
  reset->OnClick.Invoke();
  Frames(30);
  ASSERT_EQ(LiveName(), "Confirmation");
  EXPECT_EQ(TextAt("Text"), AlbumManager::RESET_MESSAGE);
  // The click alone must not reset anything. The count rises to 1 only after the confirmation.
  EXPECT_EQ(Canvas()->Resets, 0);
  Confirm(30);
  EXPECT_EQ(Canvas()->Resets, 1);
  Canvas()->AllDefault.Raise(true);
  EXPECT_FALSE(reset->Interactable());
}

TEST_F(AlbumTest, SetEditsReplacesTheEditedPixelsOfAPhotoAndRefusesDataOfAnotherSize) {
  Keep(GameType::Looks, {"A"});
  AlbumManager* album = OpenAlbum();
  ASSERT_NE(album, nullptr);
  // The pointer is taken before the edit and read after it, so the test passes only if the pixels
  // are replaced inside the same texture. Pages that show this texture then need no new one.
  std::shared_ptr<engine::Texture> edited = album->GetEditedTexture("A");
  // The picture is made in the edited texture's own size, as SetEdits takes raw pixel data whose
  // length has to match.
  std::shared_ptr<engine::Texture> painted = Picture(240, edited->Width(), edited->Height());
  uint64_t version = edited->Version();
  ASSERT_TRUE(album->SetEdits("A", painted->Data()).Ok());
  // This value is exact because the raw pixels go straight in, while the stock photo below came
  // through JPEG and is compared within 3.
  EXPECT_EQ(edited->GetPixel(4, 4).r, 240);
  EXPECT_NE(edited->Version(), version);
  EXPECT_NEAR(album->GetStockTexture("A")->GetPixel(4, 4).r, 10, 3) << "the stock photo never changes";

  // Twelve bytes are just four RGB pixels, far fewer than the photo needs. The refusal must leave
  // the earlier edit in place.
  std::vector<uint8_t> small(12, 0);
  EXPECT_FALSE(album->SetEdits("A", small).Ok());
  EXPECT_EQ(edited->GetPixel(4, 4).r, 240);
  EXPECT_EQ(album->SetEdits("nobody", painted->Data()).Code(), engine::IoErrorCode::NotFound);
}

// ---- the gallery ----

TEST_F(AlbumTest, APhotoGoesToTheGalleryOnceAVisitWithTheBadgeEvenAfterThePagerGlides) {
  Keep(GameType::Looks, {"A", "B"});
  ASSERT_NE(OpenAlbum(), nullptr);
  // B is the newer photo and so lies on page 0, where the album opens. A lies on page 1.
  engine::Button* gallery = PageButton("B", "Gallery");
  ASSERT_TRUE(gallery->Interactable());
  gallery->OnClick.Invoke();
  Frames(12);
  ASSERT_EQ(GalleryFiles().size(), 1u);
  EXPECT_FALSE(gallery->Interactable());
  EXPECT_GT(BadgeScale(), 0.5f);
  // Paging away and back wakes the pager's buttons; the exported one stays done.
  Scroller()->SetPage(1);
  Frames(60);
  Scroller()->SetPage(0);
  Frames(60);
  EXPECT_TRUE(PageButton("B", "Delete")->Interactable());
  // Delete on the same page is usable again after the glide, so the Gallery button stays off
  // because of the export and not because the whole page is blocked. A's button shows that the
  // block is kept per photo.
  EXPECT_FALSE(gallery->Interactable());
  EXPECT_TRUE(PageButton("A", "Gallery")->Interactable());
  // The badge is only shown for a while and has shrunk back to nothing by now.
  Frames(150);
  EXPECT_NEAR(BadgeScale(), 0, 1e-3);
}

TEST_F(AlbumTest, ARefusedExportOpensThePermissionPanelAboveTheAlbumWhichSimplyClosesAgain) {
  Keep(GameType::Looks, {"A"});
  // The refusal is in force before the click, so the export fails and neither a file nor the badge
  // may appear.
  engine::Gallery::ForcePermission(engine::GalleryPermission::Denied);
  ASSERT_NE(OpenAlbum(), nullptr);
  PageButton("A", "Gallery")->OnClick.Invoke();
  Frames(40);
  ASSERT_EQ(LiveName(), "Permission");
  PressInLive("No");
  Frames(30);
  EXPECT_EQ(PanelManager::Count(), 0);
  EXPECT_TRUE(GalleryFiles().empty());
  EXPECT_TRUE(PageButton("A", "Gallery")->Interactable()) << "the player may try again";
  EXPECT_NEAR(BadgeScale(), 0, 1e-3);
}

// ---- the back key ----

TEST_F(AlbumTest, TheBackKeyStepsBackOneLevelAtATime) {
  Keep(GameType::Looks, {"A"});
  ASSERT_NE(OpenAlbum(), nullptr);
  // The rows go from the innermost level outwards. In the first, a stamp is selected and the
  // canvas is also active, yet one press only deselects: 1 deselect, 0 deactivations. The row that
  // leaves the album has to be last, because the others need the canvas, which goes with the
  // scene.
  struct Case {
    const char* Name;
    bool Selected, Editing, Panel;
    int Deselects, Deactivations, Panels;  // after the press
    bool Leaves;
  } cases[] = {
      {"a stamp selected while editing", true, true, false, 1, 0, 0, false},
      {"editing", false, true, false, 0, 1, 0, false},
      {"a panel open", false, false, true, 0, 0, 0, false},
      {"nothing", false, false, false, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    album_testing::FakeEditCanvas* canvas = Canvas();
    ASSERT_NE(canvas, nullptr);
    // The same fake canvas serves all rows, so its counters are cleared and its state is set anew
    // before each press.
    canvas->Deselects = 0;
    canvas->Deactivations.clear();
    canvas->Selected = c.Selected;
    canvas->IsActive = c.Editing;
    if (c.Panel) OpenAndSettle("Message", std::make_shared<game::MessagePanelData>());
    ASSERT_TRUE(PanelManager::OnBack);
    // Calls the handler directly in place of a key press, so only the album's own choice of level
    // is tested.
    PanelManager::OnBack();
    // The canvas is asked at once; the panel and the scene move over the next frames (and the canvas
    // goes with the scene).
    EXPECT_EQ(canvas->Deselects, c.Deselects);
    EXPECT_EQ(int(canvas->Deactivations.size()), c.Deactivations);
    if (c.Deactivations) {
      EXPECT_FALSE(canvas->Deactivations[0]) << "the edits are dropped";
    }
    Frames(30);
    EXPECT_EQ(PanelManager::Count(), c.Panels);
    if (c.Leaves) {
      // The handler is gone once the album is being left, so a second press cannot start another
      // exit.
      EXPECT_FALSE(PanelManager::OnBack);
      EXPECT_TRUE(RunUntilScene("LS Looks"));
    }
  }
}

TEST_F(AlbumTest, TheBackButtonLeavesForTheLevelSelectAndTheCachedPhotosAreLetGo) {
  Keep(GameType::Looks, {"A"});
  AlbumManager* album = OpenAlbum();
  ASSERT_NE(album, nullptr);
  // Weak pointers let the test watch the textures without keeping them alive. They expire only
  // when the cache and the pages have both let go.
  std::weak_ptr<engine::Texture> stock = album->GetStockTexture("A");
  std::weak_ptr<engine::Texture> edited = album->GetEditedTexture("A");
  SceneButton("Back")->OnClick.Invoke();
  // The handler is removed within the click, before the scene has changed.
  EXPECT_FALSE(PanelManager::OnBack);
  ASSERT_TRUE(RunUntilScene("LS Looks"));
  // Checked only after the level select is reached, since the textures live until the album scene
  // is gone.
  EXPECT_TRUE(stock.expired());
  EXPECT_TRUE(edited.expired());
}

}  // namespace
