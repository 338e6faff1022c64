#pragma once
// A fresh engine core for each test: main scene, no handlers, time at zero, a fixed 1/60 s step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/Activity.h"
#include "engine/core/ComponentSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetTerminalEnabled(false);
    engine::SceneManager::Init();
    engine::FrameLoop::Reset();
    engine::ComponentSystem::Reset();
    engine::Time::Reset();
    engine::Time::SetFixedDelta(1.f / 60.f);
    engine::Activity::Reset();
    engine::Screen::Set(1080, 1920, {0, 0, 1080, 1920}, 1920);
    dir = std::filesystem::temp_directory_path() / ("dazzle-core-" + std::to_string(::getpid()) + "-" + TestFolderName());
    std::filesystem::create_directories(dir);
    engine::SceneManager::SetResolver([this](const std::string& _name) -> std::optional<std::string> {
      auto it = scenes.find(_name);
      if (it == scenes.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override {
    engine::SceneManager::Shutdown();
    engine::SceneManager::SetResolver(nullptr);
    engine::Time::SetFixedDelta(0);
    engine::Log::SetTerminalEnabled(true);
    std::error_code ec;  // a test's own failure is reported; a folder left behind would be as well
    std::filesystem::remove_all(dir, ec);
  }
  // One path element for this test: a parameterised test's name ("Drawing/1") would otherwise make a
  // nested folder, and removing the inner one would leave the outer behind.
  static std::string TestFolderName() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    return name;
  }
  // Writes a scene file and makes it loadable by name.
  std::string AddScene(const std::string& _name, const std::string& _xml) {
    std::string path = (dir / (_name + ".xml")).string();
    std::ofstream(path) << _xml;
    scenes[_name] = path;
    return path;
  }
  void Frames(int _n) {
    for (int i = 0; i < _n; ++i) engine::FrameLoop::RunFrame(1.f / 60.f);
  }

  std::filesystem::path dir;
  std::map<std::string, std::string> scenes;
};
