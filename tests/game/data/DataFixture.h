#pragma once
// A fresh data folder per test, the stores unloaded, compression off and a fixed "now".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/data/DataSettings.h"
#include "game/data/DateTime.h"
#include "game/data/XMLAlbum.h"
#include "game/data/XMLData.h"
#include "tests/engine/io/IoFixture.h"

namespace game::testing {

class DataFixture : public IoFixture {
 protected:
  void SetUp() override {
    IoFixture::SetUp();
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
    IoFixture::TearDown();
  }

  void SetNow(DateTime _now) {
    now = _now;
    DateTime::SetNowSource([this] { return now; });
  }
  // Files in the data folder whose name starts with _prefix.
  int CountFiles(const std::string& _prefix) const {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(folder)) n += e.path().filename().string().rfind(_prefix, 0) == 0;
    return n;
  }

  DateTime now;
};

}  // namespace game::testing
