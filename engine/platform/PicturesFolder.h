#pragma once
// The user's pictures folder, found the way the desktop's own file manager finds it (XDG user dirs).
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class PicturesFolder {
 public:
  // $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR entry of user-dirs.dirs (in $XDG_CONFIG_HOME or
  // ~/.config), else ~/Pictures. The folder may not exist yet.
  static std::filesystem::path Resolve();

  // The XDG_PICTURES_DIR entry of a user-dirs.dirs text: "$HOME/..." or an absolute path in quotes.
  static std::optional<std::filesystem::path> FromUserDirs(std::string_view _text, const std::filesystem::path& _home);

  static std::filesystem::path Home();
};

}  // namespace engine
