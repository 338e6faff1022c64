#pragma once
// The art of the fixed sheets: "Runtime" (mode and level buttons, category buttons, bubbles, emoticons,
// rich-text coins, the unlimited sign), the UI sheets, the scene backgrounds and the end screens.
#include <string>
#include <vector>

#include "tools/art/SpriteJob.h"

namespace tools {

struct LevelButtonArt {
  std::string Mode;  // "Looks" or "Events"
  int Level = 0;
  std::string On, Off;  // sprite names, from the level data
};

struct CategoryButtonArt {
  std::string Category;
  std::string Scene;  // Makeup, Dressup, Album
  bool IsOn = false;
  std::vector<std::string> Names;  // one picture, every name the patterns give it
};

std::vector<SpriteJob> RuntimeJobs(const std::vector<LevelButtonArt>& _levels, const std::vector<CategoryButtonArt>& _buttons);
// The UI art comes on fixed sheets (UI0 buttons, icons and controls; UI1 panels and bars; UI2 the wheel,
// the cover and the camera overlay) so a sprite never moves to another sheet when art is added.
constexpr int UI_SHEETS = 3;
std::vector<SpriteJob> UiJobs(int _sheet);
std::vector<SpriteJob> BackgroundJobs();
std::vector<SpriteJob> EndScreenJobs();
// The Defaults sheet: the body and the default look of every category that has one.
struct DefaultArt {
  std::string Category;
  std::string Name;
};
// _levels: the level numbers; each gets its model's body (tools/common/LevelData.h names them).
std::vector<SpriteJob> DefaultJobs(const std::vector<DefaultArt>& _defaults, const std::vector<int>& _levels);

// Sizes of the fixed art, in pixels = design units; tools/README.md lists them for scene layout.
constexpr int MODE_BUTTON_W = 640, MODE_BUTTON_H = 440;
constexpr int LEVEL_BUTTON_W = 480, LEVEL_BUTTON_H = 360;
constexpr int CATEGORY_BUTTON = 160;
constexpr int BALLOON_W = 640, BALLOON_H = 280;
constexpr int EMOTICON = 128;
constexpr int TEXT_SPRITE = 64;
constexpr int BACKGROUND_W = 504, BACKGROUND_H = 896;
constexpr int END_SCREEN_W = 567, END_SCREEN_H = 1008;

}  // namespace tools
