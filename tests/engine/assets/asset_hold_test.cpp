// Assets held through a scene change: counted while held, cached but uncounted once let go, failures
// left out, and the sheets and textures a scene's file names.
#include "engine/assets/AssetHold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "../core/CoreFixture.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/async/TaskScheduler.h"
#include "engine/io/Texture.h"

using namespace engine;

namespace {

// Gives each test a content folder of its own with one good sheet, one good texture, one file that
// cannot be decoded and one scene. The files are in place before Assets::Init is handed the
// folder.
class AssetHoldTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    TaskScheduler::Reset();
    Engine::InstallSystems();
    content = dir / "content";
    std::filesystem::create_directories(content);
    auto png = Texture::Create(2, 2, TextureFormat::RGB24).Value().EncodeToPNG().Value();
    for (const char* name : {"a.png", "b.png"})
      std::ofstream(content / name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
    // Catalogued as a texture, so its load gets as far as decoding and fails there. An address
    // with no catalogue entry fails for a different reason.
    std::ofstream(content / "bad.png") << "not a picture";
    std::ofstream(content / "s.sprites.xml") << "<Sprites><Sprite name=\"Dot\" x=\"0\" y=\"0\" w=\"1\" h=\"1\"/></Sprites>";
    std::ofstream(content / "Room.xml") << R"(<Scene>
      <Object name="Room"><Image sprite="Sheet/Dot"/><RoomManager/>
        <Object name="Again"><Image sheet="Sheet" sprite="Dot"/></Object>
        <Object name="Poster"><RawImage texture="Picture"/></Object>
        <Object name="Path"><Button targetGraphic="Room/Again"/></Object>
        <Object name="Missing"><Image sprite="Nowhere/Dot"/></Object>
      </Object></Scene>)";
    std::ofstream(content / "catalogue.xml") << R"(<Catalogue>
      <Asset address="Sheet" type="Sprites" file="a.png" sprites="s.sprites.xml"/>
      <Asset address="Picture" type="Texture" file="b.png"/>
      <Asset address="Bad" type="Texture" file="bad.png"/>
      <Asset address="Room" type="Scene" file="Room.xml"/>
    </Catalogue>)";
    Assets::Init(content.string());
  }
  void TearDown() override {
    Assets::Shutdown();
    TaskScheduler::Reset();
    CoreFixture::TearDown();
  }
  // Runs frames until the task is done, sleeping a millisecond between them to give the workers
  // time. The 600 rounds bound the wait, so a lost load fails the test rather than hanging it. The
  // assertion leaves only this helper; the calling test goes on.
  void Finish(Task<>& _task) {
    for (int i = 0; i < 600 && !_task.IsDone(); ++i) {
      Frames(1);
      if (!_task.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(_task.IsDone());
  }
  static std::vector<AssetHold::Request> Both() {
    return {{"Sheet", AssetType::Sprites}, {"Picture", AssetType::Texture}};
  }
  std::filesystem::path content;
};

TEST_F(AssetHoldTest, HeldAssetsSurviveAnUnusedPassAndOnceLetGoTheNextPassFreesThem) {
  AssetHold hold(Both());
  Task<> ready = hold.Ready();
  Finish(ready);
  std::vector<std::string> held = hold.Held();
  std::sort(held.begin(), held.end());  // in the order they arrived
  EXPECT_EQ(held, (std::vector<std::string>{"Picture", "Sheet"}));
  auto pass = Assets::ReleaseUnused();
  EXPECT_TRUE(Assets::IsLoaded("Sheet"));
  EXPECT_TRUE(Assets::IsLoaded("Picture"));
  hold.LetGo();
  EXPECT_EQ(Assets::RefCount("Sheet"), 0);
  EXPECT_TRUE(Assets::IsLoaded("Sheet")) << "letting go frees nothing by itself";
  // After LetGo both counts are zero. An immediate load adds no count, so this pointer is the one
  // difference between the two assets: the pass must look at real holders as well as counts.
  std::shared_ptr<void> inUse = Assets::LoadNow("Picture", AssetType::Texture);
  auto next = Assets::ReleaseUnused();
  EXPECT_FALSE(Assets::IsLoaded("Sheet")) << "nothing uses it any more";
  EXPECT_TRUE(Assets::IsLoaded("Picture")) << "still shown somewhere";
}

TEST_F(AssetHoldTest, AFailedLoadIsLoggedAndLeftOutWhileTheRestIsHeld) {
  LogCapture log;
  // Two requests that fail in different ways come before the good one, which shows that an early
  // failure does not stop the later loads.
  AssetHold hold({{"Bad", AssetType::Texture}, {"Nowhere", AssetType::Sprites}, {"Picture", AssetType::Texture}});
  Task<> ready = hold.Ready();
  Finish(ready);
  EXPECT_FALSE(ready.IsFailed()) << "a failed load fails nothing else";
  EXPECT_EQ(hold.Held(), (std::vector<std::string>{"Picture"}));
  EXPECT_TRUE(log.Contains("Loading Bad ahead of its scene failed: cannot decode texture 'Bad'"));
  EXPECT_TRUE(log.Contains("Loading Nowhere ahead of its scene failed: no asset at address 'Nowhere'"));
}

TEST_F(AssetHoldTest, AHoldGoneWhileItsLoadsRunGivesTheirCountsBackAsTheyArrive) {
  {
    AssetHold hold(Both());
    // No frame has run since the loads began, so the hold is destroyed at the brace with its
    // requests still in flight.
    ASSERT_FALSE(Assets::IsLoaded("Sheet")) << "still decoding";
  }
  Frames(1);
  // Both conditions are needed. The count can be zero before the sheet has arrived, and the sheet
  // can be loaded before its count has been given back.
  for (int i = 0; i < 600 && (Assets::RefCount("Sheet") > 0 || !Assets::IsLoaded("Sheet")); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Frames(1);
  }
  EXPECT_TRUE(Assets::IsLoaded("Sheet"));
  EXPECT_EQ(Assets::RefCount("Sheet"), 0);
  EXPECT_EQ(Assets::RefCount("Picture"), 0);
  auto pass = Assets::ReleaseUnused();
  EXPECT_FALSE(Assets::IsLoaded("Sheet"));
}

TEST_F(AssetHoldTest, AScenesFileNamesItsSheetsAndTexturesOnceInOrder) {
  const AssetHold::SceneScan& scan = AssetHold::Scan("Room");
  // Sheet comes from the first Image and is repeated by the second, which spells it as separate
  // sheet and sprite attributes. RawImage adds Picture. Room/Again has the shape of a sheet and
  // sprite, but Room is catalogued as a scene.
  EXPECT_EQ(scan.Named, (std::vector<AssetHold::Request>{{"Sheet", AssetType::Sprites}, {"Picture", AssetType::Texture}}))
      << "object paths, unknown sheets and repeats name nothing more";
  // Elements also records component tags that name no asset, such as RoomManager.
  EXPECT_TRUE(scan.Elements.count("RoomManager"));
  EXPECT_TRUE(scan.Elements.count("RawImage"));
  // An unknown address and one of another type both give an empty scan instead of an error.
  EXPECT_TRUE(AssetHold::Scan("Nowhere").Named.empty());
  EXPECT_TRUE(AssetHold::Scan("Picture").Named.empty()) << "not a scene";
}

}  // namespace
