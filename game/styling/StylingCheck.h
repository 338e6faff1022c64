#pragma once
// StylingCheck: proves at start-up that the styling content fits together, so that a broken entry or
// table stops the start-up naming file and line instead of showing a blank layer, an empty picker or a
// burst in the wrong place the first time a category is opened.
//
// It reads, with the game's own readers:
// - every item catalogue entry (a configuration asset whose root is <Item>): fields, values and zoom
//   types, and that its exclusives and transparents name entries;
// - per level with sheets: every sheet (and its alpha texture, the sheet's name with "A") is in the
//   content, and every item and thumbnail sprite its patterns name for the level's items is in them;
//   the default look is in the sheet of "Defaults" and the category buttons are in those of "Runtime";
// - every ItemLayer of a scene or template: its entry, and its particle table (numbers, a row for every
//   level, a position for every item, positions the layer has);
// - the lock and transparency tables the scenes' managers list: every category they name has an entry.
// Sprite descriptors are read, pixels are not (the bake checks those).
#include <string>
#include <vector>

namespace game {

class StylingCheck {
 public:
  struct Result {
    std::vector<std::string> Faults;  // "file:line: message"
    int Entries = 0;                  // item catalogue entries read
    bool Ok() const { return Faults.empty(); }
  };

  // Checks the content of the asset system's catalogue (Assets::Init must have run).
  static Result Run();

  // The sheets of the fixed atlases the category buttons and default looks come from; the mode-select
  // scene loads them under these names.
  static constexpr const char* DEFAULTS_SHEET = "Defaults0";
  static constexpr const char* RUNTIME_SHEETS[] = {"Runtime0", "Runtime1"};
};

}  // namespace game
