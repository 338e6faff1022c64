// The photo editor: opening and closing the canvas, restoring, saving and resetting a photo's edits, the
// stamp tools and the stamps under the finger.
#include "game/album/EditCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "EditFixture.h"
#include "engine/io/ImageCodec.h"

namespace {

using engine::Vector2;

// The fixture supplies the canvas, the editor, a fake album and the photo's record. A test calls
// MakeEditor first, opens the editor, changes stamps or session layers, closes it with or without
// saving, and then compares three things that must agree: the record, the files on disk and the
// pixels handed to the album. The allDefault list collects what the editor reports to the reset
// button, newest last.
class EditCanvasTest : public EditFixture {};

// Reads the whole file unchanged; the empty braces are the end-of-stream iterator. A file that
// can't be opened gives an empty vector and no error.
std::vector<uint8_t> FileBytes(const std::filesystem::path& _path) {
  std::ifstream in(_path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// ---- opening and closing ----

TEST_F(EditCanvasTest, OpeningGrowsFromThePhotosPlaceForOneSecondWithInputBlocked) {
  MakeEditor();
  auto* group = canvas->Find("Edit Canvas")->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(group->Alpha(), 0) << "hidden until opened";
  EXPECT_FALSE(group->BlocksRaycasts());

  // The checks up to the loop run before any frame has passed, so Activate must block the input,
  // show the group and place the canvas within the call itself. A tap in the same frame would
  // otherwise still get through.
  auto t = editor->Activate(PHOTO, {540, 960}, PagePhotoWorld());
  engine::RectTransform* rt = canvas->Find("Edit Canvas")->Transform();
  EXPECT_TRUE(game::GameManager::BlockKeys);
  EXPECT_TRUE(game::GameManager::ClicksBlocked());
  EXPECT_EQ(group->Alpha(), 1);
  EXPECT_EQ(editor->PhotoName(), PHOTO);
  EXPECT_NEAR(rt->AnchoredPosition().y, 200, 1e-3) << "it starts on the photo's place";
  // The canvas is stretched over its parent, so SizeDelta is the difference from the parent's
  // height: 960 - 1920 = -960 at the start, and 0 once it fills the screen.
  EXPECT_NEAR(rt->SizeDelta().y, 960 - 1920, 1e-3) << "as high as the photo on its page";
  auto* photo = canvas->Find("Edit Canvas/Photo")->GetComponent<engine::RawImage>();
  EXPECT_EQ(photo->GetTexture(), album->edited) << "the edited photo while it grows";

  // Stops at three marks on the engine clock inside the one second of growth. The input must stay
  // blocked at each of them, and Active must not turn true before the end.
  for (float at : {0.25f, 0.5f, 0.9f}) {
    while (engine::Time::TimeSinceStart() < at) Frames(1);
    EXPECT_TRUE(game::GameManager::BlockKeys) << at;
    EXPECT_TRUE(game::GameManager::ClicksBlocked()) << at;
    EXPECT_FALSE(editor->Active()) << at;
  }
  Finish(t);
  EXPECT_TRUE(editor->Active());
  EXPECT_FALSE(game::GameManager::BlockKeys);
  EXPECT_FALSE(game::GameManager::ClicksBlocked());
  EXPECT_NEAR(rt->AnchoredPosition().y, 0, 1e-3);
  EXPECT_NEAR(rt->SizeDelta().y, 0, 1e-3);
  EXPECT_EQ(photo->GetTexture(), album->stock) << "the edits are live objects over the stock photo";
  // This photo has no edits yet, so the editor reports that there is nothing to reset.
  EXPECT_EQ(allDefault.back(), true);

  // A second request while open does nothing.
  auto again = editor->Activate(PHOTO, {540, 960}, PagePhotoWorld());
  EXPECT_TRUE(again.IsDone());
  EXPECT_FALSE(game::GameManager::BlockKeys);
}

// The opening task outlives the canvas it was moving. It still has to end without failing and
// release both blocks, or the player could press nothing afterwards.
TEST_F(EditCanvasTest, ACanvasDestroyedWhileItGrowsGivesTheInputBack) {
  MakeEditor();
  auto t = editor->Activate(PHOTO, {540, 960}, PagePhotoWorld());
  Frames(20);
  // Proves that the growth is still running; had it finished, destroying the canvas would show
  // nothing about the clean-up.
  ASSERT_TRUE(game::GameManager::BlockKeys);
  // The canvas is gone when this returns, so the checks after it use the task and static state,
  // and no longer the editor pointer.
  engine::GameObject::DestroyImmediate(canvas->Find("Edit Canvas"));
  Finish(t);
  EXPECT_FALSE(t.IsFailed());
  EXPECT_FALSE(game::GameManager::BlockKeys);
  EXPECT_FALSE(game::GameManager::ClicksBlocked());
  EXPECT_EQ(game::IPhotoEditor::Instance(), nullptr);
}

// Makes a stamp and a light that exist just on the canvas and in the session, then closes with
// false. None of it may reach the record, the edited file or the album's texture.
TEST_F(EditCanvasTest, ClosingWithoutSavingShrinksBackAndLeavesTheRecordAndFilesAsTheyWere) {
  MakeEditor();
  auto edited = Photo().EditedPath().Value();
  // Taken before the editor opens, so a write during opening would be noticed as well as one
  // during closing.
  std::vector<uint8_t> before = FileBytes(edited);
  OpenEditor();
  AddStamp(2);
  session->SetSavedLayer("Lights", 3);

  auto t = editor->Deactivate(false);
  EXPECT_TRUE(game::GameManager::BlockKeys);
  // Checked before any frame runs: the selection is dropped in the call, not at the end of the
  // shrinking.
  EXPECT_EQ(game::Stamp::CurrentStamp(), nullptr) << "deselected at once";
  Finish(t);
  EXPECT_FALSE(editor->Active());
  EXPECT_EQ(editor->PhotoName(), "");
  EXPECT_FALSE(game::GameManager::BlockKeys);
  EXPECT_FALSE(game::GameManager::ClicksBlocked());
  engine::RectTransform* rt = canvas->Find("Edit Canvas")->Transform();
  // The same 200 units at which the growth began, so the canvas ends over the photo on its page.
  EXPECT_NEAR(rt->AnchoredPosition().y, 200, 1e-3) << "back on the photo's place";
  EXPECT_EQ(canvas->Find("Edit Canvas")->GetComponent<engine::CanvasGroup>()->Alpha(), 0);
  EXPECT_EQ(stamps->StampCount(), 0) << "stamps live only while the canvas is open";
  EXPECT_TRUE(Photo().Stamps.empty());
  EXPECT_EQ(Photo().Lights, 0);
  EXPECT_EQ(FileBytes(edited), before);
  EXPECT_TRUE(album->edits.empty());
}

// ---- restoring ----

TEST_F(EditCanvasTest, OpeningRestoresTheSavedEditsInStoredOrderAndSkipsWhatCannotBeShown) {
  // Six stored stamps go in and three come out: an unknown category, an index past the category's
  // end and index 0 are left out, while a stamp with damaged numbers is kept with replacements.
  // The rest keep their order, which is also the drawing order.
  MakeEditor();
  const float NaN = std::numeric_limits<float>::quiet_NaN();
  // Photo() gives the live record, so these edits are in memory when the editor opens, without a
  // save before it.
  Photo().Lights = 2;
  Photo().Stamps = {
      {"Stele", 3, 100, 200, 0.6f, 30},
      {"Nope", 1, 0, 0, 1, 0},          // not a stamp category of the editor
      {"Stele", 1, -50, -80, 1.0f, 0},
      {"Stele", 99, 0, 0, 1, 0},        // beyond the category
      {"Stele", 0, 0, 0, 1, 0},         // no item
      {"Stele", 2, NaN, 40, NaN, NaN},  // a damaged record: the numbers fall back
  };
  OpenEditor();
  // StampOrder gives category and index, so the list shows both which entries survived and that
  // closing the gaps didn't reorder them.
  EXPECT_EQ(StampOrder(), (std::vector<std::string>{"Stele 3", "Stele 1", "Stele 2"})) << "back to front as stored";
  EXPECT_EQ(stamps->StampCount(), 3);
  std::vector<game::Stamp*> s = stamps->Stamps();
  EXPECT_NEAR(s[0]->Transform()->AnchoredPosition().x, 100, 1e-3);
  EXPECT_NEAR(s[0]->Transform()->AnchoredPosition().y, 200, 1e-3);
  EXPECT_NEAR(s[0]->Transform()->LocalEulerZ(), 30, 1e-3);
  EXPECT_FLOAT_EQ(s[0]->Scale(), 0.6f);
  // A position that is not a number becomes 0, and a scale that is not a number becomes SCALE_MAX,
  // so the damaged stamp stays visible and can be grabbed.
  EXPECT_NEAR(s[2]->Transform()->AnchoredPosition().x, 0, 1e-3);
  EXPECT_FLOAT_EQ(s[2]->Scale(), game::Stamp::SCALE_MAX);
  EXPECT_EQ(game::Stamp::CurrentStamp(), nullptr) << "restored stamps are not selected";
  EXPECT_EQ(EditLayer("Lights")->Index(), 2) << "the saved light is worn again";
  EXPECT_EQ(session->GetSavedLayer("Lights"), 2);
  // What is left out or replaced is logged, with the category name or the index, so a lost stamp
  // can be traced.
  EXPECT_TRUE(log.Contains("Nope"));
  EXPECT_TRUE(log.Contains("99"));
  EXPECT_TRUE(log.Contains("not finite"));
  EXPECT_EQ(allDefault.back(), false);
}

// ---- saving and resetting ----

TEST_F(EditCanvasTest, SavingBurnsTheEditsIntoTheEditedFileAndRecordsThemAndResetGivesThePlainPhotoBack) {
  // Three rounds on one photo: save edits and check the record, the album file and the pixels;
  // reset and leave without saving, which must change nothing stored; reset and save, which must
  // bring the plain photo back. The stock file is compared along the way, because the reset
  // depends on it being intact.
  MakeEditor();
  auto stockPath = Photo().StockPath().Value(), editedPath = Photo().EditedPath().Value();
  const std::vector<uint8_t> stock = FileBytes(stockPath);
  OpenEditor();
  // SetIndex picks the light and Save passes it on to the session. The filter is put into the
  // session directly, as the fixture's picker has no category for it.
  EditLayer("Lights")->SetIndex(2);
  EditLayer("Lights")->Save();
  session->SetSavedLayer("Filter", 4);
  game::Stamp* a = AddStamp(3, {100, -300}, 0, 0.75f, false);
  // Makes the stamp large enough that the pixel read at its centre lies well inside the red
  // square.
  Resize(a, 400, 400);
  // The test sheets are blank: draw this stamp as a flat red square, so the photo shows where it is.
  auto* picture = a->Owner()->GetComponent<engine::Image>();
  picture->SetSprite(nullptr);
  picture->SetMaterial(nullptr);
  picture->SetColor({1, 0, 0, 1});
  AddStamp(1, {-200, 500}, 45, 0.5f, false);
  CloseEditor(true);

  // The record: light, filter and stamps back to front.
  EXPECT_EQ(Photo().Lights, 2);
  EXPECT_EQ(Photo().Filter, 4);
  // The red stamp was added first and lies at the back, so it is entry 0; the turned one is entry
  // 1.
  ASSERT_EQ(Photo().Stamps.size(), 2u);
  EXPECT_EQ(Photo().Stamps[0].Index, 3);
  EXPECT_NEAR(Photo().Stamps[0].X, 100, 1e-3);
  EXPECT_NEAR(Photo().Stamps[0].Y, -300, 1e-3);
  EXPECT_EQ(Photo().Stamps[1].Index, 1);
  EXPECT_NEAR(Photo().Stamps[1].Rotation, 45, 1e-3);
  EXPECT_FLOAT_EQ(Photo().Stamps[1].Scale, 0.5f);
  // ... and in the album file.
  game::XMLAlbum::Unload();
  ASSERT_NE(game::XMLAlbum::GetPhoto(PHOTO), nullptr);
  EXPECT_EQ(Photo().Stamps.size(), 2u);
  EXPECT_EQ(Photo().Filter, 4);

  // The edited file shows the red stamp where it was; the stock file never changed.
  EXPECT_EQ(FileBytes(stockPath), stock);
  engine::Texture edited;
  ASSERT_TRUE(edited.LoadImage(FileBytes(editedPath)));
  ASSERT_EQ(edited.Width(), 216);
  // Stamp positions count from the middle of a 1080 by 1920 canvas. The file is 216 wide, a fifth
  // of that, so (100, -300) is (640, 660) on the canvas and about (128, 132) in the picture.
  engine::Color32 at = edited.GetPixel(int((540 + 100) * SCREEN_SCALE), int((960 - 300) * SCREEN_SCALE));
  EXPECT_GT(at.r, 180);
  EXPECT_LT(at.b, 90);
  // Pixel (20, 20) is about (100, 100) on the canvas, far from both stamps, so it still shows the
  // photo's own colour.
  engine::Color32 elsewhere = edited.GetPixel(20, 20);
  EXPECT_GT(elsewhere.b, 150) << "the photo around it";
  ASSERT_EQ(album->edits.size(), 1u) << "the album's cached edited texture gets the same pixels";
  // Three bytes a pixel and no alpha: 216 * 384 * 3 = 248832.
  EXPECT_EQ(album->edits[0].size(), size_t(216 * 384 * 3));
  // Neither a temporary nor a backup file may stay behind in the photos' folder after a save.
  for (const char* leftover : {".tmp", "~"})
    for (const auto& e : std::filesystem::directory_iterator(stockPath.parent_path()))
      EXPECT_EQ(e.path().filename().string().find(leftover), std::string::npos) << e.path();

  // Reset, then leave without saving: the edits stay.
  OpenEditor();
  EXPECT_EQ(stamps->StampCount(), 2);
  // Reset clears the open canvas and the session's layers at once but leaves the record alone; the
  // record changes when the canvas is closed with saving.
  editor->Reset();
  EXPECT_EQ(stamps->StampCount(), 0);
  EXPECT_EQ(session->GetSavedLayer("Lights"), 0);
  EXPECT_EQ(allDefault.back(), true);
  CloseEditor(false);
  EXPECT_EQ(Photo().Stamps.size(), 2u);
  EXPECT_EQ(Photo().Lights, 2);

  // Reset and save: the plain photo, an empty list. (The fixture's picker has no Filter category for
  // the reset to clear.)
  OpenEditor();
  editor->Reset();
  session->SetSavedLayer("Filter", 0);
  CloseEditor(true);
  EXPECT_TRUE(Photo().Stamps.empty());
  EXPECT_EQ(Photo().Lights, 0);
  EXPECT_EQ(Photo().Filter, 0);
  ASSERT_TRUE(edited.LoadImage(FileBytes(editedPath)));
  at = edited.GetPixel(int((540 + 100) * SCREEN_SCALE), int((960 - 300) * SCREEN_SCALE));
  EXPECT_LT(at.r, 90) << "no stamp burnt in any more";
  EXPECT_GT(at.b, 150);
  EXPECT_EQ(FileBytes(stockPath), stock);
}

// The edited file has to be written before the record is changed. In the other order a failed
// write would leave a record listing stamps that the edited photo doesn't show.
TEST_F(EditCanvasTest, ASaveWhoseEditedFileCannotBeWrittenChangesNeitherTheRecordNorTheAlbumFile) {
  MakeEditor();
  OpenEditor();
  AddStamp(2, {0, 0}, 0, 0.75f, false);
  session->SetSavedLayer("Lights", 1);
  // A folder in the edited file's place: the write fails.
  auto editedPath = Photo().EditedPath().Value();
  std::filesystem::remove(editedPath);
  std::filesystem::create_directory(editedPath);
  // Something inside the folder keeps it from being removed like an empty one, so the save can't
  // clear its way and succeed.
  std::filesystem::create_directory(editedPath / "keep");
  const std::vector<uint8_t> albumFile = FileBytes(data / "album");
  CloseEditor(true);
  EXPECT_TRUE(Photo().Stamps.empty()) << "the record says what the edited file shows";
  EXPECT_EQ(Photo().Lights, 0);
  EXPECT_EQ(FileBytes(data / "album"), albumFile);
  EXPECT_TRUE(log.Contains("were not saved"));
  // The album's texture must not get pixels that never reached the disk.
  EXPECT_TRUE(album->edits.empty());
}

// ---- the all-default check ----

TEST_F(EditCanvasTest, TheResetButtonStateFollowsStampsAndLayersAndDeletingTheLastStampMakesItDefault) {
  MakeEditor();
  OpenEditor();
  // Forgets the report made on opening, so each back() below is a value reported by the steps that
  // follow.
  allDefault.clear();
  AddStamp(1);
  EXPECT_EQ(allDefault.back(), false) << "a new stamp enables reset";
  // The new stamp is selected when it is added, and the Delete tool removes the selected one.
  ToolButton("Delete")->Press();
  EXPECT_EQ(stamps->StampCount(), 0);
  EXPECT_EQ(allDefault.back(), true) << "the last stamp deleted, with no light and no filter";
  // A light chosen in the picker is saved into the session, which the canvas hears.
  EditLayer("Lights")->SetIndex(2);
  EditLayer("Lights")->Save();
  EXPECT_EQ(allDefault.back(), false);
  editor->Reset();
  EXPECT_EQ(allDefault.back(), true);
}

}  // namespace
