#pragma once
// Where the persistent files live and whether they are gzip-compressed: set from outside, because the
// platform service finds the data folder and GameManager carries the compression switch (its hideData
// scene setting) — game/data only uses them.
#include <filesystem>

namespace game {

class DataSettings {
 public:
  // The persistent data folder. Until it is set, the save and album stores refuse to touch any file.
  static void SetDataFolder(std::filesystem::path _folder) { dataFolder = std::move(_folder); }
  static const std::filesystem::path& DataFolder() { return dataFolder; }

  // True: the save and album files are written gzip-compressed. Reading accepts either form.
  static void SetHideData(bool _hide) { hideData = _hide; }
  static bool HideData() { return hideData; }

 private:
  static inline std::filesystem::path dataFolder;
  static inline bool hideData = false;
};

}  // namespace game
