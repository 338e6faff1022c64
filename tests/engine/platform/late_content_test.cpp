#include "engine/platform/LateContent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../core/CoreFixture.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/async/TaskScheduler.h"
#include "engine/io/Texture.h"

using namespace engine;

namespace {

// A content folder whose catalogue names a texture and a scene that are not there yet: a page that
// started with part of its content.
class LateContentTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    TaskScheduler::Reset();
    Engine::InstallSystems();
    content = dir / "content";
    std::filesystem::create_directories(content / "tex");
    std::ofstream(content / "catalogue.xml") << R"(<Catalogue>
      <Asset address="Red" type="Texture" file="tex/red.png"/>
      <Asset address="Mode Select" type="Scene" file="Mode Select.xml"/>
    </Catalogue>)";
    Assets::Init(content.string());
  }
  void TearDown() override {
    LateContent::Override(std::nullopt);
    Assets::Shutdown();
    TaskScheduler::Reset();
    CoreFixture::TearDown();
  }
  // The rest of the content comes in, as the page writes it between two frames.
  void Arrive() {
    auto tex = Texture::Create(4, 2, TextureFormat::RGBA32).Value();
    auto png = tex.EncodeToPNG().Value();
    std::ofstream(content / "tex/red.png", std::ios::binary).write((const char*)png.data(), long(png.size()));
    std::ofstream(content / "Mode Select.xml") << "<Scene><Object name=\"Looks\"/></Scene>";
    LateContent::Override(LateContent::Status::Complete);
  }
  // Frames with a pause for the workers: enough for any load that does not wait to end.
  void Pump(int _frames) {
    for (int i = 0; i < _frames; ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // A load of each kind that can wait: a task's result, or a scene operation's.
  struct Load {
    std::function<bool()> Done;
    std::function<bool()> Failed;
    std::function<std::string()> Error;
  };
  Load Start(bool _scene) {
    if (_scene) {
      auto op = SceneManager::LoadSceneAsync("Mode Select");
      return {[op] { return op->IsDone; }, [op] { return op->Failed; }, [op] { return op->Error; }};
    }
    auto task = std::make_shared<Task<std::shared_ptr<Texture>>>(Assets::LoadTexture("Red"));
    return {[task] { return task->IsDone(); }, [task] { return task->IsDone() && task->Failure() != nullptr; },
            [task]() -> std::string {
              try {
                task->Result();
              } catch (const std::exception& e) {
                return e.what();
              }
              return {};
            }};
  }

  std::filesystem::path content;
};

const bool KINDS[] = {false, true};
const char* KindName(bool _scene) { return _scene ? "scene load" : "texture load"; }

TEST_F(LateContentTest, ALoadMissingAFileWhileTheRestArrivesWaitsForItAndThenSucceeds) {
  for (bool scene : KINDS) {
    SCOPED_TRACE(KindName(scene));
    LateContent::Override(LateContent::Status::Arriving);
    Load load = Start(scene);
    Pump(30);
    EXPECT_FALSE(load.Done()) << "failed instead of waiting: " << load.Error();
    Arrive();
    Pump(30);
    ASSERT_TRUE(load.Done());
    EXPECT_FALSE(load.Failed()) << load.Error();
    std::filesystem::remove(content / "tex/red.png");
    std::filesystem::remove(content / "Mode Select.xml");
    Assets::Release("Red");
  }
  EXPECT_NE(SceneManager::Find("Looks"), nullptr);
}

TEST_F(LateContentTest, WhenTheRestNeverArrivesTheLoadFailsAsAMissingFileDoesAndTheLogSaysWhy) {
  for (bool scene : KINDS) {
    SCOPED_TRACE(KindName(scene));
    // The error the load gives with every file there from the start and this one missing: at once.
    LateContent::Override(std::nullopt);
    Load plain = Start(scene);
    Pump(3);
    ASSERT_TRUE(plain.Failed()) << "nothing arrives natively: a missing file fails without waiting";

    LogCapture log;
    LateContent::Override(LateContent::Status::Arriving);
    Load load = Start(scene);
    Pump(30);
    EXPECT_FALSE(load.Done());
    LateContent::Override(LateContent::Status::Failed, "network gone");
    Pump(30);
    ASSERT_TRUE(load.Done()) << "a load waiting for content that failed must not hang";
    EXPECT_TRUE(load.Failed());
    EXPECT_EQ(load.Error(), plain.Error());
    EXPECT_TRUE(log.Contains("The rest of the content did not arrive: network gone"));
  }
}

TEST_F(LateContentTest, ALoadOfAFileThatIsThereDoesNotWaitForTheRest) {
  Arrive();
  LateContent::Override(LateContent::Status::Arriving);
  for (bool scene : KINDS) {
    SCOPED_TRACE(KindName(scene));
    Load load = Start(scene);
    Pump(3);
    ASSERT_TRUE(load.Done());
    EXPECT_FALSE(load.Failed()) << load.Error();
  }
}

}  // namespace
