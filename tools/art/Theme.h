#pragma once
// The themes that give every level its look: the six events (birthday party ... rock concert) and the
// six Looks levels. A theme carries colour sets, fabric patterns and motifs; each category's drawing code
// picks shapes for the theme's mood (Mood flags) and takes colours and patterns from here.
#include <string>
#include <vector>

#include "tools/art/Pattern.h"
#include "tools/art/Rgb.h"

namespace tools {

struct Palette {
  Rgb Main, Second, Accent;
};

enum class Motif { Heart, Star, Flower, Shell, Snowflake, Leaf, Note, Bolt, Crown, Candy, Moon, Butterfly, Balloon, Sun, Gem, Rainbow, Cherry };

// What kind of occasion a theme is, so shapes can follow it (a gown for the ball, a coat for the snow).
enum class Mood { Party, Beach, Royal, Winter, Garden, Rock, Candy, Ocean, Fairy, Night, Rainbow, Autumn };

struct Theme {
  std::string Key;
  Mood Kind;
  std::vector<Palette> Palettes;
  std::vector<PatternKind> Patterns;
  std::vector<Motif> Motifs;
  Rgb SkyTop, SkyBottom;   // backgrounds of its level button and end screen
  std::vector<Rgb> Hair;   // hair colours that suit it
};

// Events 1..6 and Looks 1..6.
const Theme& EventTheme(int _level);
const Theme& LooksTheme(int _level);

// The look of one item: which theme, which of its slots, the colours and the pattern.
struct ItemLook {
  const Theme* Of = nullptr;
  int Slot = 0;         // 0..2 in an event, 0..8 in a Looks level
  int SheetLevel = 0;   // 0 for Events and the album, else the Looks level
  int Index = 0;        // the item index in its category
  int Model = 1;        // the model it is shown on in thumbnails: Looks level n's, or the model of its event
  Palette Colors;
  Pattern Fabric;
  Motif Mark = Motif::Heart;
  unsigned Seed = 0;

  // Deterministic variety: a value in [0, _n) for a named choice.
  int Pick(int _n, unsigned _salt) const;
};

// A stable number per category name, so each category varies its colours differently.
unsigned SaltOf(const std::string& _category);

// Events: items 1-3 suit event 1, 4-6 event 2 ... 16-18 event 6. Looks level L: every item is of theme L.
ItemLook LookFor(int _sheetLevel, int _index, unsigned _categorySalt);

}  // namespace tools
