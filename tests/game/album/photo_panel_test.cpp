// The photo panel and the permission panel: keeping the end screen's photo in the mode's album within
// its limit, exporting it to the gallery, and the way back from a refused permission.
#include "game/album/PhotoPanel.h"

#include <gtest/gtest.h>

#include "AlbumFixture.h"
#include "game/album/PermissionPanelData.h"
#include "game/album/PhotoPanelData.h"
#include "game/data/XMLAlbum.h"

using album_testing::AlbumFixture;
using game::GameType;
using game::PanelManager;
using game::XMLAlbum;

namespace {

// The fixture supplies the data folder, the clock, the session and a fake gallery folder. A test
// puts a photo panel up with ShowPhoto, presses its buttons through the lookups below, runs frames
// for the moves, and then reads the album, the gallery files or the name of the panel now on top.
// The panel stack is shared by the cases within a test, so those that loop take their panels off
// before the next round.
class PhotoPanelTest : public AlbumFixture {
 protected:
  void SetUp() override {
    AlbumFixture::SetUp();
    Boot();
  }
  // Opens the photo panel on a fresh photo, as the end screen does.
  game::FullscreenPanel* ShowPhoto(std::shared_ptr<engine::Texture> _photo = nullptr) {
    // Kept in the fixture so that a test can check that a panel shows this very texture, even
    // after that panel has been replaced. The first number given to Picture is its red value,
    // followed by width and height where a test needs them.
    photo = _photo ? _photo : Picture(200);
    auto data = std::make_shared<game::PhotoPanelData>();
    data->EnableBackground = true;
    data->Photo = photo;
    return OpenAndSettle("Photo", data);
  }
  // Looks in the panel that is on top at the time of the call. After a change of panel the same
  // call finds the new panel's button, so a pointer from before must not be kept.
  static engine::Button* Button(const std::string& _name) { return InLive<engine::Button>("Photo Panel/" + _name); }
  // Null when no panel is up or the panel has no such object; the tests use the result directly,
  // so a photo panel must be on top.
  static engine::RectTransform* Badge() {
    engine::GameObject* o = Live() ? Live()->Owner()->Find("Photo Panel/Saved Indicator") : nullptr;
    return o ? o->Transform() : nullptr;
  }

  std::shared_ptr<engine::Texture> photo;
};

TEST_F(PhotoPanelTest, ThePanelShowsThePhotoAtItsProportionsWithItsContentShownAndTheWaitingCoverHidden) {
  ASSERT_NE(ShowPhoto(Picture(200, 90, 160)), nullptr);
  EXPECT_EQ(InLive<engine::RawImage>("Photo Panel/Frame/Picture")->GetTexture(), photo);
  // Width over height, 90 / 160 = 0.5625; the other way round the frame would come out lying on
  // its side.
  EXPECT_FLOAT_EQ(InLive<engine::AspectRatioFitter>("Photo Panel/Frame")->AspectRatio(), 90.f / 160.f);
  EXPECT_TRUE(Live()->Owner()->Find("Photo Panel")->ActiveSelf());
  EXPECT_FALSE(Live()->Owner()->Find("Waiting Panel")->ActiveSelf());
}

// The panel still opens when its data is of another type, so its buttons can be pressed without a
// photo behind them. Pressing one must store nothing.
TEST_F(PhotoPanelTest, APanelOpenedWithTheWrongRecordSaysSoAndKeepsNothing) {
  engine::LogCapture log;
  ASSERT_NE(OpenAndSettle("Photo", std::make_shared<game::FullscreenPanelData>()), nullptr);
  EXPECT_TRUE(log.Contains("PhotoPanel requires PhotoPanelData data"));
  Button("Save To Album")->OnClick.Invoke();
  Frames(2);
  EXPECT_TRUE(XMLAlbum::GetPhotoNamesOfType(GameType::Looks).empty());
}

// Each case fills the album to a given state, presses the save button once and reads the result
// back from disk. The pair of 19 and 20 fixes the limit exactly, and the case with 20 of the other
// mode shows that each mode is counted by itself.
TEST_F(PhotoPanelTest, TheAlbumHoldsTwentyPhotosAModeAndTheOtherModesPhotosDoNotCount) {
  struct Case {
    const char* Name;
    GameType Mode;
    int Looks, Events;  // photos in the album before
    bool Kept;
  } cases[] = {
      {"19 Looks: the 20th is kept", GameType::Looks, 19, 0, true},
      {"20 Looks: full", GameType::Looks, 20, 0, false},
      {"20 Events do not fill Looks", GameType::Looks, 0, 20, true},
      {"20 Events: full", GameType::Events, 3, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one data folder. The files are deleted first and the album in memory dropped
    // after them, so the next read finds an empty album.
    std::filesystem::remove_all(data / "Photos");
    std::filesystem::remove(data / "album");
    XMLAlbum::Unload();
    std::vector<std::string> looks, events;
    for (int i = 0; i < c.Looks; ++i) looks.push_back("Looks " + std::to_string(i));
    for (int i = 0; i < c.Events; ++i) events.push_back("Events " + std::to_string(i));
    Keep(GameType::Looks, looks);
    Keep(GameType::Events, events);
    // The mode comes from the session and not from the panel's data, so it is set before the panel
    // opens.
    session->Type = c.Mode;
    ShowPhoto();
    std::string name = game::AlbumManager::GetTimeAsString();  // the clock moves on a millisecond a look
    // Reading the time above moved the clock on by a millisecond. Turning it back by the same
    // amount lets the save get the same time, and so the file name the test expects.
    clock = clock.AddTicks(-game::DateTime::TICKS_PER_MILLISECOND);
    Button("Save To Album")->OnClick.Invoke();
    Frames(30);
    size_t before = size_t(c.Mode == GameType::Looks ? c.Looks : c.Events);
    XMLAlbum::Unload();  // what the album file says
    std::vector<std::string> names = XMLAlbum::GetPhotoNamesOfType(c.Mode);
    if (c.Kept) {
      ASSERT_EQ(names.size(), before + 1);
      EXPECT_EQ(names.front(), name) << "the new photo comes first";
      EXPECT_TRUE(std::filesystem::exists(PhotoFile(name)));
      // A photo is stored twice, plain and as its edited version, and the two are the same until
      // it has been edited.
      EXPECT_EQ(ReadFile(PhotoFile(name)), ReadFile(PhotoFile(name + "_edit")));
      EXPECT_EQ(LiveName(), "Photo");
    } else {
      EXPECT_EQ(names.size(), before);
      // A full album is noticed before the picture is written, or at least leaves no file behind.
      EXPECT_FALSE(std::filesystem::exists(PhotoFile(name)));
      ASSERT_EQ(LiveName(), "Message");
      EXPECT_EQ(TextAt("Text"), game::PhotoPanel::AlbumFullMessage(c.Mode));
      EXPECT_FALSE(Live()->BackgroundEnabled());
    }
    // A refused save leaves the message above the photo panel, so the stack is emptied one panel
    // at a time, each pop finished before the next begins.
    while (PanelManager::Count() > 0) {
      auto pop = PanelManager::PopPanel();
      Finish(pop);
    }
  }
}

TEST_F(PhotoPanelTest, TheAlbumFullMessageNamesTheMode) {
  EXPECT_EQ(game::PhotoPanel::AlbumFullMessage(GameType::Looks),
            "Your Looks album is full! You can't save any other photos untill you remove some existing ones.");
  // The first 25 characters are the part that holds the mode's name.
  EXPECT_EQ(game::PhotoPanel::AlbumFullMessage(GameType::Events).substr(0, 25), "Your Events album is full");
}

// The button goes grey within the press itself, before any frame, so a second tap can't store the
// photo twice. The gallery button is a separate matter and stays usable.
TEST_F(PhotoPanelTest, APhotoKeptOnceGreysItsButtonOutAndRunsTheBadge) {
  ShowPhoto();
  Button("Save To Album")->OnClick.Invoke();
  EXPECT_FALSE(Button("Save To Album")->Interactable());
  EXPECT_TRUE(Button("Save To Gallery")->Interactable());
  Frames(18);  // 0.3 s: shrunk (at once, from 0) and grown
  EXPECT_NEAR(Badge()->LocalScale().x, 1.f, 1e-3);
  // At 60 frames a second, 120 frames cover the two seconds the badge stays up, and the 30 after
  // them leave half a second for it to shrink away.
  Frames(120);  // sat 2 s
  Frames(30);
  EXPECT_NEAR(Badge()->LocalScale().x, 0.f, 1e-3);
  EXPECT_EQ(XMLAlbum::GetPhotoNamesOfType(GameType::Looks).size(), 1u);
}

// Blocks one of the two places a save writes to and expects it to fail as a whole: no entry in
// memory, no file left over, no badge, and a button that can be pressed again.
TEST_F(PhotoPanelTest, AnAlbumThatCannotBeWrittenKeepsNothingAndLeavesTheButtonUsable) {
  struct Case {
    const char* Name;
    std::filesystem::path Blocked;  // a folder where a file must go
  } cases[] = {
      {"the album file", data / "album"},
      {"the photos folder", data / "Photos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::filesystem::remove_all(data / "Photos");
    // The case before may have left a folder under the album file's name, so that path is cleared
    // as a folder would be.
    std::filesystem::remove_all(data / "album");
    XMLAlbum::Unload();
    // The obstacle is the opposite of what belongs there: a folder in place of the album file, or
    // a plain file in place of the photos' folder.
    if (c.Blocked == data / "album")
      std::filesystem::create_directories(c.Blocked);
    else
      std::ofstream(c.Blocked) << "not a folder";
    ShowPhoto();
    engine::LogCapture log;
    Button("Save To Album")->OnClick.Invoke();
    Frames(2);
    EXPECT_TRUE(Button("Save To Album")->Interactable()) << "the player may try again";
    EXPECT_NEAR(Badge()->LocalScale().x, 0.f, 1e-3) << "no badge for a failure";
    EXPECT_TRUE(XMLAlbum::GetPhotoNamesOfType(GameType::Looks).empty()) << "the album in memory is the one on disk";
    EXPECT_TRUE(log.Contains("is not kept") || log.Contains("could not be kept in the album"));
    if (std::filesystem::is_directory(data / "Photos")) {
      // With the album file blocked the pictures themselves can still be written, so the save has
      // to take them away again. In the other case Photos is a file and this check is passed over.
      EXPECT_TRUE(std::filesystem::is_empty(data / "Photos"));
    }
    auto pop = PanelManager::PopPanel();
    Finish(pop);
  }
}

TEST_F(PhotoPanelTest, AGrantedExportLandsAsAPngNamedByTheTimeAndGreysTheGalleryButtonOut) {
  ShowPhoto(Picture(200, 90, 160));
  Button("Save To Gallery")->OnClick.Invoke();
  Frames(10);
  ASSERT_EQ(GalleryFiles(), std::vector<std::string>{"2024-05-01 13-05-09-7.png"});
  // The export goes into a folder named after the product, below the pictures folder.
  std::string png = ReadFile(pictures / std::string(engine::Application::ProductName()) / "2024-05-01 13-05-09-7.png");
  auto decoded = engine::Texture();
  ASSERT_TRUE(decoded.LoadImage(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size())).Ok());
  EXPECT_EQ(decoded.Width(), 90);
  // PNG loses nothing, so the red value of 200 given to Picture must come back exactly.
  EXPECT_EQ(decoded.GetPixel(3, 3).r, 200);
  EXPECT_FALSE(Button("Save To Gallery")->Interactable());
  EXPECT_TRUE(Button("Save To Album")->Interactable());
  EXPECT_GT(Badge()->LocalScale().x, 0.5f);
  EXPECT_EQ(LiveName(), "Photo");
}

// A refusal swaps the photo panel for the permission panel, and both answers lead back to a photo
// panel on the same texture. The stack holds one panel throughout, so going round again doesn't
// pile panels up.
TEST_F(PhotoPanelTest, ARefusedExportOpensThePermissionPanelAndEitherAnswerBringsANewPhotoPanelOnTheSamePhoto) {
  engine::Gallery::ForcePermission(engine::GalleryPermission::Denied);
  for (const char* answer : {"No", "Yes"}) {
    SCOPED_TRACE(answer);
    ShowPhoto();
    // Greys the album button out first; finding it usable at the end proves that the panel is a
    // new one and not the old one shown again.
    Button("Save To Album")->OnClick.Invoke();  // this panel's state does not come back
    Button("Save To Gallery")->OnClick.Invoke();
    Frames(40);
    ASSERT_EQ(LiveName(), "Permission");
    EXPECT_EQ(PanelManager::Count(), 1) << "it replaced the photo panel";
    EXPECT_TRUE(GalleryFiles().empty());
    engine::LogCapture log;
    PressInLive(answer);
    PressInLive(answer);  // a second tap during the move opens nothing more
    Frames(40);
    ASSERT_EQ(LiveName(), "Photo");
    EXPECT_EQ(PanelManager::Count(), 1);
    // The permission panel has to carry the photo along, because the panel that showed it is gone
    // by now.
    EXPECT_EQ(InLive<engine::RawImage>("Photo Panel/Frame/Picture")->GetTexture(), photo);
    EXPECT_TRUE(Button("Save To Album")->Interactable()) << "a new panel: its buttons start usable";
    EXPECT_TRUE(Button("Save To Gallery")->Interactable());
    // The settings page leaves the game, so "Yes" asks for the grown-ups' check first (its template is
    // not in this fixture: the page stays closed and the log says so) and never opens it directly.
    EXPECT_FALSE(log.Contains("Gallery settings page requested"));
    EXPECT_EQ(log.Contains("For Grown-Ups"), std::string(answer) == "Yes");
    auto pop = PanelManager::PopPanel();
    Finish(pop);
  }
}

// With no photo in its data there is nothing to go back to, so either answer leaves the stack
// empty instead of opening a photo panel without a picture.
TEST_F(PhotoPanelTest, WithoutAPhotoThePermissionPanelSimplyCloses) {
  for (const char* answer : {"No", "Yes"}) {
    SCOPED_TRACE(answer);
    ASSERT_NE(OpenAndSettle("Permission", std::make_shared<game::PermissionPanelData>()), nullptr);
    PressInLive(answer);
    Frames(30);
    EXPECT_EQ(PanelManager::Count(), 0);
  }
}

TEST_F(PhotoPanelTest, AnExportThatShouldAskShowsTheWaitingCoverMeanwhileAndOtherwiseChangesNothing) {
  engine::Gallery::ForcePermission(engine::GalleryPermission::ShouldAsk);
  ShowPhoto();
  // Fetched before the press and used after it, which works because this answer keeps the same
  // panel up.
  engine::GameObject* waiting = Live()->Owner()->Find("Waiting Panel");
  Button("Save To Gallery")->OnClick.Invoke();
  EXPECT_TRUE(waiting->ActiveSelf()) << "the cover is up before the platform asks";
  Frames(10);
  EXPECT_FALSE(waiting->ActiveSelf());
  // Nothing was exported and nothing refused for good, so the button stays usable and the
  // permission panel doesn't appear.
  EXPECT_TRUE(Button("Save To Gallery")->Interactable());
  EXPECT_EQ(LiveName(), "Photo");
  EXPECT_EQ(PanelManager::Count(), 1);
  EXPECT_TRUE(GalleryFiles().empty());
}

}  // namespace
