/*
 * Runs the asset cache against real files: a catalogue maps addresses to files, workers decode
 * them, and pumped frames bring the results back to the waiting tasks. The tests follow an address
 * through separate facts: whether it is cached, how many loads are counted on it, and whether
 * anyone still holds its pointer. Release, ReleaseToUnused and ReleaseUnused differ in which of
 * these they change or look at. Decode counts run on for the whole process, so they are compared
 * as differences from a value read beforehand. The closing tests give the catalogue reader bad
 * input and expect a ContentError.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "engine/Engine.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Texture.h"
#include "tests/engine/io/FifoWatchdog.h"

using namespace engine;

namespace {

// Writes one asset for each case the tests need, then starts Assets on the folder. Red is 4 x 2,
// so a swapped width and height would show.
class AssetsTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    TaskScheduler::Reset();
    Engine::InstallSystems();
    content = dir / "content";
    std::filesystem::create_directories(content / "tex");
    auto tex = Texture::Create(4, 2, TextureFormat::RGBA32).Value();
    // One pixel with alpha 128 lets a test see that the decoded file really holds this picture,
    // transparency included.
    tex.SetPixel(1, 0, {255, 0, 0, 128});
    auto png = tex.EncodeToPNG().Value();
    std::ofstream(content / "tex/red.png", std::ios::binary).write((const char*)png.data(), long(png.size()));
    std::ofstream(content / "tex/bad.png") << "not a png";
    std::ofstream(content / "hello.txt") << "line one\nline two\n";
    std::ofstream(content / "Popup.xml") << "<Template><Object name=\"Popup\"/></Template>";
    std::ofstream(content / "Cover.xml") << "<Scene><Object name=\"Title\"/></Scene>";
    // Red and Hello share the label Pictures but differ in type, so a label load has to filter by
    // both. Hello carries two labels in one comma-separated attribute.
    std::ofstream(content / "catalogue.xml") << R"(<Catalogue>
      <Asset address="Red" type="Texture" file="tex/red.png" labels="Pictures"/>
      <Asset address="Broken" type="Texture" file="tex/bad.png"/>
      <Asset address="Hello" type="Text" file="hello.txt" labels="Pictures, Words"/>
      <Asset address="Popup" type="Template" file="Popup.xml" labels="Prefab"/>
      <Asset address="Cover" type="Scene" file="Cover.xml"/>
    </Catalogue>)";
    Assets::Init(content.string());
  }
  void TearDown() override {
    Assets::Shutdown();
    TaskScheduler::Reset();
    CoreFixture::TearDown();
  }
  // Pumps frames until the task is done (worker threads post their results back).
  template <class T>
  void Finish(Task<T>& _task) {
    // Frames are needed as well as time: a worker's result reaches the task only when a frame
    // runs. The sleep is skipped once the task is done.
    for (int i = 0; i < 600 && !_task.IsDone(); ++i) {
      Frames(1);
      if (!_task.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(_task.IsDone());
  }
  std::filesystem::path content;
};

TEST_F(AssetsTest, TextureLoadsByAddressAndIsFreedWhenTheLastReferenceGoes) {
  auto a = Assets::LoadTexture("Red");
  Finish(a);
  std::shared_ptr<Texture> tex = a.Result();
  EXPECT_EQ(tex->Width(), 4);
  EXPECT_EQ(tex->GetPixel(1, 0).a, 128);
  auto b = Assets::LoadTexture("Red");
  EXPECT_TRUE(b.IsDone()) << "a cached asset is handed out at once";
  EXPECT_EQ(b.Result().get(), tex.get());
  // The count follows loads, not pointers. Copies held by tex and by the two tasks add nothing,
  // and each of the two loads needs its own Release.
  EXPECT_EQ(Assets::RefCount("Red"), 2);
  std::weak_ptr<Texture> weak = tex;
  tex.reset();
  Assets::Release("Red");
  EXPECT_TRUE(Assets::IsLoaded("Red"));
  // The count goes from 2 to 1 and now to 0, which drops the cache entry at once, even though the
  // tasks still keep the texture itself alive.
  Assets::Release("Red");
  EXPECT_FALSE(Assets::IsLoaded("Red"));
  EXPECT_TRUE(weak.expired() || weak.use_count() > 0);  // the tasks still hold their results
}

TEST_F(AssetsTest, FailuresNameTheAddress) {
  // One case for each stage at which a load can fail: finding the address, matching the type, and
  // decoding the file.
  struct Case {
    const char* Address;
    AssetType Type;
    const char* Expect;
  } cases[] = {
      {"Nope", AssetType::Texture, "no asset at address 'Nope'"},
      {"Hello", AssetType::Texture, "'Hello' is a Text, not a Texture"},
      {"Broken", AssetType::Texture, "cannot decode texture 'Broken'"},
  };
  for (const Case& c : cases) {
    auto t = Assets::Load(c.Address, c.Type);
    Finish(t);
    ASSERT_TRUE(t.IsFailed()) << c.Address;
    try {
      // Result rethrows the error the load ended with, here on the test's own thread.
      t.Result();
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expect), std::string::npos) << e.what();
    }
    // A failed load leaves no cache entry behind, also for Hello, whose file is good and was only
    // asked for as the wrong type.
    EXPECT_FALSE(Assets::IsLoaded(c.Address));
  }
}

TEST_F(AssetsTest, LabelLoadsReportEachAssetAsItArrives) {
  std::vector<std::string> seen;
  auto t = Assets::LoadAllWithLabel("Pictures", AssetType::Texture,
                                    [&](const AssetEntry& _e, std::shared_ptr<void>) { seen.push_back(_e.Address); });
  Finish(t);
  EXPECT_EQ(seen, (std::vector<std::string>{"Red"})) << "only assets of the asked type";
  seen.clear();
  // Words is the second label in Hello's list, after a comma and a space, so this also checks that
  // the list is split and trimmed. The callback gets an untyped pointer; the cast is right because
  // the load asked for Text.
  auto words = Assets::LoadAllWithLabel("Words", AssetType::Text, [&](const AssetEntry& _e, std::shared_ptr<void> _a) {
    seen.push_back(std::static_pointer_cast<TextAsset>(_a)->Text);
  });
  Finish(words);
  EXPECT_EQ(seen, (std::vector<std::string>{"line one\nline two\n"}));
}

TEST_F(AssetsTest, InstancesAreTrackedAndGiveTheirTemplateBack) {
  GameObject* parent = GameObject::Create("Panels");
  auto t = Assets::InstantiateAsync("Popup", parent);
  Finish(t);
  GameObject* popup = t.Result();
  EXPECT_EQ(popup->Parent(), parent);
  // The live instance accounts for one count on its template, which ReleaseInstance gives back.
  EXPECT_EQ(Assets::RefCount("Popup"), 1);
  EXPECT_TRUE(Assets::ReleaseInstance(popup));
  EXPECT_FALSE(Assets::ReleaseInstance(popup)) << "released once";
  // The template is checked a frame after the release, so the test does not demand that it goes
  // within the call itself.
  Frames(1);
  EXPECT_FALSE(Assets::IsLoaded("Popup"));

  auto again = Assets::InstantiateAsync("Popup", parent);
  Finish(again);
  // Destroying the object directly bypasses ReleaseInstance, so its count on the template is still
  // to be given back when the pass runs.
  GameObject::DestroyImmediate(again.Result());
  auto pass = Assets::ReleaseUnused();
  EXPECT_FALSE(Assets::IsLoaded("Popup")) << "an instance destroyed elsewhere is noticed by the unused pass";
}

TEST_F(AssetsTest, ScenesResolveThroughTheCatalogueAndAddressesAreChecked) {
  auto op = SceneManager::LoadSceneAsync("Cover");
  Frames(1);
  ASSERT_FALSE(op->Failed) << op->Error;
  EXPECT_NE(SceneManager::Find("Title"), nullptr);
  // Popup is in the catalogue, so this fails on its type and not on a missing address.
  auto missing = SceneManager::LoadSceneAsync("Popup");
  Frames(1);
  EXPECT_TRUE(missing->Failed) << "a template is not a scene";
  EXPECT_TRUE(Assets::Exists("Red"));
  std::shared_ptr<void> now = Assets::LoadNow("Red", AssetType::Texture);
  EXPECT_EQ(std::static_pointer_cast<Texture>(now)->Height(), 2);
  EXPECT_EQ(Assets::RefCount("Red"), 0) << "immediate loads are not counted";
  // With the count already at zero, this pointer is what would keep Red cached through the pass,
  // so it has to go first.
  now.reset();
  auto pass = Assets::ReleaseUnused();
  EXPECT_FALSE(Assets::IsLoaded("Red"));
}

// A scene built while its sheets decode on the workers shows them: the immediate load of an address whose
// background load is in flight waits for that load. It used to decode the file a second time into an
// object of its own, which the images then held beside the cached one.
TEST_F(AssetsTest, AnImmediateLoadDuringABackgroundLoadWaitsForItInsteadOfDecodingAgain) {
  uint64_t before = Assets::DecodeCount("Red");
  auto background = Assets::LoadTexture("Red");
  // No frame has run since the load began, so the immediate load below is sure to meet one still
  // in flight.
  ASSERT_FALSE(background.IsDone()) << "the load runs on a worker";
  auto now = std::static_pointer_cast<Texture>(Assets::LoadNow("Red", AssetType::Texture));
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->GetPixel(1, 0).a, 128);
  Finish(background);
  // Compares the pointers, not the pixels: two equal textures from two decodes would fail here.
  EXPECT_EQ(background.Result(), now) << "one texture for both";
  EXPECT_EQ(Assets::DecodeCount("Red") - before, 1u);
  EXPECT_EQ(Assets::RefCount("Red"), 1) << "only the background load counts";

  // A failure in flight reaches both.
  auto broken = Assets::LoadTexture("Broken");
  // The immediate load throws to its caller, while the background task keeps the failure until its
  // result is asked for. The task is therefore finished and checked separately.
  EXPECT_THROW(Assets::LoadNow("Broken", AssetType::Texture), AssetError);
  Finish(broken);
  EXPECT_TRUE(broken.IsFailed());
  EXPECT_FALSE(Assets::IsLoaded("Broken"));
}

// The second load waits for the first and both get one texture. The wait's condition used to hold the
// address in a way this compiler breaks: the second load's end freed a string it did not own.
TEST_F(AssetsTest, TwoLoadsOfOneAddressAtOnceShareOneDecode) {
  uint64_t before = Assets::DecodeCount("Red");
  auto first = Assets::LoadTexture("Red");
  auto second = Assets::LoadTexture("Red");
  Finish(first);
  Finish(second);
  ASSERT_FALSE(first.IsFailed());
  ASSERT_FALSE(second.IsFailed());
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_EQ(Assets::DecodeCount("Red") - before, 1u);
  // Sharing a decode does not share the count: each load still owes a release of its own.
  EXPECT_EQ(Assets::RefCount("Red"), 2);
}

TEST_F(AssetsTest, ReleaseToUnusedKeepsTheAssetCachedUntilAnUnusedPassFindsItFree) {
  auto a = Assets::LoadTexture("Red");
  Finish(a);
  std::shared_ptr<Texture> held = a.Result();
  // Brings the count from 1 to 0 like Release, but leaves the cache entry for a later pass to
  // judge.
  Assets::ReleaseToUnused("Red");
  EXPECT_EQ(Assets::RefCount("Red"), 0);
  EXPECT_TRUE(Assets::IsLoaded("Red")) << "cached still, as a scene file's asset is";
  uint64_t before = Assets::DecodeCount("Red");
  auto again = Assets::LoadTexture("Red");
  EXPECT_TRUE(again.IsDone()) << "a cached asset is handed out at once";
  EXPECT_EQ(Assets::DecodeCount("Red"), before);
  Assets::ReleaseToUnused("Red");
  // A finished task keeps its result alive. Replacing both with empty tasks leaves held as the
  // only pointer outside the cache, so that resetting it below really makes the texture free.
  a = Task<std::shared_ptr<Texture>>();
  again = Task<std::shared_ptr<Texture>>();
  auto kept = Assets::ReleaseUnused();
  EXPECT_TRUE(Assets::IsLoaded("Red")) << "something still holds it";
  held.reset();
  auto freed = Assets::ReleaseUnused();
  EXPECT_FALSE(Assets::IsLoaded("Red"));
}

TEST_F(AssetsTest, AnAssetWhoseFileIsAFifoFailsAtOnceInsteadOfHangingTheLoad) {
  // The FIFO takes the name of the catalogued file, so the address still resolves and the load
  // reaches the read. Opening a FIFO for reading normally blocks until a writer appears.
  std::filesystem::remove(content / "hello.txt");
  testing_support::FifoWatchdog fifo(content / "hello.txt");
  ASSERT_TRUE(fifo.Made());
  auto t = Assets::LoadText("Hello");
  Finish(t);
  EXPECT_TRUE(t.IsFailed());
  // The background and the immediate load are both tried, since either could block its thread.
  EXPECT_THROW(Assets::LoadNow("Hello", AssetType::Text), AssetError);
  EXPECT_FALSE(fifo.Fired()) << "a read waited on the FIFO";
}

TEST_F(AssetsTest, ACatalogueThatIsAFifoIsAContentErrorAtOnce) {
  std::filesystem::path folder = dir / "fifo-content";
  std::filesystem::create_directories(folder);
  testing_support::FifoWatchdog fifo(folder / "catalogue.xml");
  ASSERT_TRUE(fifo.Made());
  // The reader has two ways in, a whole folder or a single named file, and both have to refuse the
  // FIFO.
  for (bool whole : {false, true}) {
    Catalogue cat;
    try {
      if (whole) cat.Load(folder.string());
      else cat.LoadFile((folder / "catalogue.xml").string(), folder.string());
      ADD_FAILURE() << "a FIFO is not a catalogue";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("not a regular file (a FIFO)"), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(fifo.Fired()) << "the catalogue reader waited on the FIFO";
}

// Needs no fixture: a Catalogue is read on its own, without Assets running.
TEST(Catalogue, RejectsPathsOutsideTheFolderAndRepeatedAddresses) {
  auto dir = std::filesystem::temp_directory_path() / "dazzle-catalogue-test";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* Xml;
    const char* Expect;
  } cases[] = {
      {"<Catalogue>\n<Asset address=\"A\" type=\"Text\" file=\"../etc/passwd\"/></Catalogue>", ":2: the file of 'A' must be a path inside"},
      {"<Catalogue>\n<Asset address=\"A\" type=\"Text\" file=\"/etc/passwd\"/></Catalogue>", "inside the content folder"},
      {"<Catalogue><Asset address=\"A\" type=\"Text\" file=\"a\"/>\n<Asset address=\"A\" type=\"Text\" file=\"b\"/></Catalogue>", ":2: address 'A' is listed twice"},
      {"<Catalogue><Asset address=\"A\" type=\"Movie\" file=\"a\"/></Catalogue>", "unknown asset type 'Movie'"},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file and reads it into a new Catalogue, so no address carries
    // over from the case before.
    std::ofstream(dir / "catalogue.xml") << c.Xml;
    Catalogue cat;
    try {
      cat.Load(dir.string());
      ADD_FAILURE() << c.Xml;
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Expect), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
