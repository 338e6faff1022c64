#pragma once
// A fresh data folder per test, the stores unloaded, compression off and a fixed "now".
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "game/data/DataSettings.h"
#include "game/data/DateTime.h"
#include "game/data/XMLAlbum.h"
#include "game/data/XMLData.h"

namespace game::testing {

class DataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("dazzle-data-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    DataSettings::SetDataFolder(folder);
    DataSettings::SetHideData(false);
    XMLData::Unload();
    XMLAlbum::Unload();
    SetNow(*DateTime::FromParts(2024, 6, 15, 10, 30, 0));
    engine::Log::SetTerminalEnabled(false);
  }
  void TearDown() override {
    XMLData::Unload();
    XMLAlbum::Unload();
    XMLData::OnAdConsentChanged.Clear();
    XMLData::OnMusicVolumeSet = nullptr;
    XMLData::OnSoundVolumeSet = nullptr;
    DataSettings::SetHideData(false);
    DateTime::SetNowSource(nullptr);
    engine::Log::SetTerminalEnabled(true);
    std::filesystem::remove_all(folder);
  }

  void SetNow(DateTime _now) {
    now = _now;
    DateTime::SetNowSource([this] { return now; });
  }
  std::string Read(const std::filesystem::path& _path) const {
    std::ifstream in(_path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Write(const std::filesystem::path& _path, const std::string& _bytes) const {
    std::ofstream(_path, std::ios::binary) << _bytes;
  }
  // Files in the data folder whose name starts with _prefix.
  int CountFiles(const std::string& _prefix) const {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) n += e.path().filename().string().rfind(_prefix, 0) == 0;
    return n;
  }

  std::filesystem::path folder;
  DateTime now;
};

}  // namespace game::testing
