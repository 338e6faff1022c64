#pragma once
// A fresh engine with tasks running and a small content folder that tests fill with files and
// catalogue entries (Write, AddAsset), then Start() to read the catalogue.
#include <chrono>
#include <thread>

#include "../engine/core/CoreFixture.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/async/Async.h"
#include "game/core/GameScene.h"

class GameFixture : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    engine::TaskScheduler::Reset();
    engine::Engine::InstallSystems();
    game::GameScene::ClearAllWork();
    content = dir / "content";
    std::filesystem::create_directories(content);
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::Assets::Shutdown();
    game::GameScene::ClearAllWork();
    engine::TaskScheduler::Reset();
    CoreFixture::TearDown();
  }
  void Write(const std::string& _relative, const std::string& _text) {
    auto p = content / _relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << _text;
  }
  void AddAsset(const std::string& _address, const std::string& _type, const std::string& _file,
                const std::string& _labels = "") {
    entries += "<Asset address=\"" + _address + "\" type=\"" + _type + "\" file=\"" + _file + "\" labels=\"" + _labels + "\"/>\n";
  }
  void Start() {
    Write("catalogue.xml", "<Catalogue>\n" + entries + "</Catalogue>\n");
    engine::Assets::Init(content.string());
  }
  // Runs frames until the task is done, giving worker threads time to post back.
  template <class T>
  void Finish(engine::Task<T>& _task, int _maxFrames = 600) {
    for (int i = 0; i < _maxFrames && !_task.IsDone(); ++i) {
      Frames(1);
      if (!_task.IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(_task.IsDone()) << "task still running after " << _maxFrames << " frames";
  }

  std::filesystem::path content;
  std::string entries;
};
