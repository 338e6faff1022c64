/*
 * Turns a sheet level, an item index and a category salt into a finished look, using two fixed
 * tables of six themes. LookFor picks the theme and the slot, then steps through that theme's
 * palettes, patterns and motifs from a start set by the salt, which SaltOf makes from the category
 * name. There is no random state, so equal input gives an equal look in each run. A theme's place
 * in its table is its level number, so reordering a table changes which level gets which look.
 */
#include "tools/art/Theme.h"

namespace tools {

namespace {

Rgb H(const char* _hex) { return Rgb::Hex(_hex); }
// The arguments follow the field order of Palette: Main, Second, Accent.
Palette P(const char* _a, const char* _b, const char* _c) { return {H(_a), H(_b), H(_c)}; }

using PK = PatternKind;

const std::vector<Theme>& Events() {
  // Built on the first call and never changed after, so the pointers LookFor takes into it stay
  // valid. LookFor divides by the size of each theme's palette, pattern and motif lists, so none
  // of them may be empty.
  static const std::vector<Theme> THEMES = {
      {"birthday", Mood::Party,
       {P("#FF6FAE", "#FFD6EA", "#FFD43B"), P("#3CC9C0", "#D5FFFA", "#FF6FAE"), P("#9B6BFF", "#EEE5FF", "#FFD43B"),
        P("#FFB347", "#FFF0D9", "#FF5C8A")},
       {PK::Dots, PK::Confetti, PK::Stripes, PK::Stars, PK::BigDots},
       {Motif::Balloon, Motif::Star, Motif::Heart, Motif::Candy},
       H("#FFC1E0"), H("#FFF3B0"),
       {H("#3B2219"), H("#8E4A2B"), H("#FF8CC6")}},
      {"beach", Mood::Beach,
       {P("#19C3C9", "#E3FDFF", "#FFD43B"), P("#FF7F6B", "#FFE9E3", "#FFFFFF"), P("#FFD43B", "#FFF8D9", "#FF7F6B"),
        P("#3D8BFD", "#FFFFFF", "#FF5E5E")},
       {PK::Stripes, PK::Flowers, PK::Waves, PK::Shells, PK::Dots},
       {Motif::Shell, Motif::Sun, Motif::Flower, Motif::Star},
       H("#7FDBFF"), H("#FFE8A3"),
       {H("#C98B4E"), H("#3B2219"), H("#F2C46D")}},
      {"royal", Mood::Royal,
       {P("#3D5AFE", "#C8D2FF", "#FFD54F"), P("#B57EDC", "#F1E4FF", "#FFD54F"), P("#E8508C", "#FFD9E8", "#FFE082"),
        P("#9FD3FF", "#F0F8FF", "#E0B23C")},
       {PK::Sparkles, PK::Plain, PK::Flowers, PK::Stars},
       {Motif::Crown, Motif::Gem, Motif::Star},
       H("#B8A4FF"), H("#FFE3F1"),
       {H("#2A1A14"), H("#F5D37A"), H("#6B3A2A")}},
      {"snow", Mood::Winter,
       {P("#E53950", "#FFFFFF", "#2E8B57"), P("#5AB4F0", "#FFFFFF", "#E8F6FF"), P("#FFFFFF", "#D7ECFF", "#E53950"),
        P("#2E8B57", "#E53950", "#FFFFFF")},
       {PK::Snowflakes, PK::Plaid, PK::Knit, PK::Stripes},
       {Motif::Snowflake, Motif::Heart, Motif::Star},
       H("#BFE4FF"), H("#FFFFFF"),
       {H("#3B2219"), H("#A0522D"), H("#EADBC8")}},
      {"garden", Mood::Garden,
       {P("#FF5A5F", "#FFFFFF", "#6CC24A"), P("#8BC34A", "#F1FBE6", "#FFEB3B"), P("#B39DDB", "#F3EEFF", "#FFF176"),
        P("#FFEB7A", "#FFFDE7", "#FF8A65")},
       {PK::Gingham, PK::Flowers, PK::Dots, PK::Leaves},
       {Motif::Flower, Motif::Butterfly, Motif::Cherry, Motif::Leaf},
       H("#B9F6CA"), H("#FFF9C4"),
       {H("#6B3A2A"), H("#D9A05B"), H("#3B2219")}},
      {"rock", Mood::Rock,
       {P("#2B2B35", "#FF3D9A", "#C0C0C8"), P("#7B2FF7", "#1E1E26", "#FF3D9A"), P("#E0202E", "#1E1E26", "#C0C0C8"),
        P("#1E1E26", "#8A8A96", "#FFD400")},
       {PK::Studs, PK::Bolts, PK::Leopard, PK::Stars, PK::Zigzag, PK::Checker},
       {Motif::Bolt, Motif::Star, Motif::Note},
       H("#4A2A7A"), H("#FF3D9A"),
       {H("#111111"), H("#FF3D9A"), H("#7B2FF7")}},
  };
  return THEMES;
}

const std::vector<Theme>& Looks() {
  static const std::vector<Theme> THEMES = {
      {"candy", Mood::Candy,
       {P("#FFB3D1", "#FFFFFF", "#9AE6D0"), P("#B5F0DD", "#FFFFFF", "#FF8FB8"), P("#FFF1A8", "#FFFFFF", "#FF8FB8"),
        P("#D7C4FF", "#FFFFFF", "#FFB3D1")},
       {PK::Stripes, PK::Dots, PK::Hearts, PK::Diagonal, PK::Checker},
       {Motif::Candy, Motif::Heart, Motif::Cherry},
       H("#FFD1E6"), H("#D8FFF2"),
       {H("#FF9CC8"), H("#6B3A2A"), H("#F7D98B")}},
      {"mermaid", Mood::Ocean,
       {P("#1FC8B8", "#D9FFF9", "#B18CFF"), P("#4A9BFF", "#E1F0FF", "#7FF0D9"), P("#B18CFF", "#F1EAFF", "#1FC8B8"),
        P("#FF8AB3", "#FFE6F0", "#7FF0D9")},
       {PK::Scales, PK::Waves, PK::Shells, PK::Dots},
       {Motif::Shell, Motif::Star, Motif::Gem},
       H("#6FE3E0"), H("#B7A8FF"),
       {H("#29C7B5"), H("#B18CFF"), H("#F2C46D")}},
      {"fairy", Mood::Fairy,
       {P("#7CCB5B", "#EFFFE3", "#FF9ECF"), P("#FF9ECF", "#FFF0F8", "#9FE07F"), P("#C3A6FF", "#F5EFFF", "#FFE066"),
        P("#FFE066", "#FFFBE0", "#7CCB5B")},
       {PK::Leaves, PK::Flowers, PK::Sparkles, PK::Dots},
       {Motif::Butterfly, Motif::Flower, Motif::Leaf},
       H("#C9F7B5"), H("#FFE0F4"),
       {H("#D9A05B"), H("#6B3A2A"), H("#C3A6FF")}},
      {"starry", Mood::Night,
       {P("#26306B", "#7E8CE0", "#FFD54F"), P("#6B3FC8", "#D6C8FF", "#FFD54F"), P("#121A3D", "#4A5BC4", "#E0E6FF"),
        P("#C8CDE6", "#FFFFFF", "#6B3FC8")},
       {PK::Stars, PK::Sparkles, PK::Plain, PK::Dots},
       {Motif::Moon, Motif::Star},
       H("#2B2F77"), H("#8E6BE8"),
       {H("#1B1B3A"), H("#C8CDE6"), H("#6B3FC8")}},
      {"rainbow", Mood::Rainbow,
       {P("#FF5E7E", "#FFE066", "#4DABF7"), P("#4DABF7", "#FFFFFF", "#FF922B"), P("#51CF66", "#FFFFFF", "#FF5E7E"),
        P("#FFD43B", "#FFFFFF", "#845EF7")},
       {PK::Rainbow, PK::Zigzag, PK::BigDots, PK::Stripes, PK::Hearts},
       {Motif::Rainbow, Motif::Heart, Motif::Star},
       H("#A5D8FF"), H("#FFF3BF"),
       {H("#FF5E7E"), H("#4DABF7"), H("#3B2219")}},
      // Cream, forest green and burgundy: the cosy colours of knits and plaid.
      {"autumn", Mood::Autumn,
       {P("#8C2F39", "#F4EAD5", "#2F5E3F"), P("#2F5E3F", "#F4EAD5", "#8C2F39"), P("#EFE3C8", "#8C2F39", "#2F5E3F"),
        P("#6E2230", "#E8D9BC", "#3C7A50")},
       {PK::Plaid, PK::Leaves, PK::Knit, PK::Stripes, PK::Dots},
       {Motif::Leaf, Motif::Heart, Motif::Star},
       H("#E8D5B0"), H("#F6EEDC"),
       {H("#A0522D"), H("#3B2219"), H("#C8553D")}},
  };
  return THEMES;
}

// The shifts and odd multipliers can each be undone, so two different inputs never give the same
// result. Zero stays zero.
unsigned Hash(unsigned _x) {
  _x ^= _x >> 16;
  _x *= 0x7feb352dU;
  _x ^= _x >> 15;
  _x *= 0x846ca68bU;
  _x ^= _x >> 16;
  return _x;
}

}  // namespace

// This is the 32-bit FNV-1a hash, written out because std::hash may differ between libraries and
// would then change the art. Reading unsigned char keeps bytes above 127 from being sign-extended.
unsigned SaltOf(const std::string& _category) {
  unsigned h = 2166136261u;
  for (unsigned char c : _category) h = (h ^ c) * 16777619u;
  return h;
}

// Levels wrap round: 1 gives entry 0, 6 gives entry 5, 7 gives entry 0 again and 0 gives entry 5.
// Adding 6 keeps the remainder from going negative down to level -5, the lowest that may be
// passed.
const Theme& EventTheme(int _level) { return Events()[size_t((_level - 1 + 6) % 6)]; }
const Theme& LooksTheme(int _level) { return Looks()[size_t((_level - 1 + 6) % 6)]; }

// The salt is spread over all bits before it meets Seed, so nearby salts give unrelated choices.
// The remainder is taken unsigned and cannot be negative; a count of zero or less gives 0 instead
// of a division by zero.
int ItemLook::Pick(int _n, unsigned _salt) const { return _n <= 0 ? 0 : int(Hash(Seed ^ (_salt * 0x9e3779b9U)) % unsigned(_n)); }

ItemLook LookFor(int _sheetLevel, int _index, unsigned _categorySalt) {
  ItemLook look;
  look.SheetLevel = _sheetLevel;
  look.Index = _index;
  if (_sheetLevel == 0) {
    // Indices start at 1 and go in threes: item 5 gives (4 / 3) % 6 + 1 = event 2 and slot 4 % 3 =
    // 1. Item 19 wraps back to event 1.
    int event = ((_index - 1) / 3) % 6 + 1;
    look.Of = &EventTheme(event);
    look.Slot = (_index - 1) % 3;
    look.Model = event;
  } else {
    look.Model = _sheetLevel;
    look.Of = &LooksTheme(_sheetLevel);
    look.Slot = _index - 1;
  }
  // Level 2, item 5 becomes 2005, so items of one category get different seeds as long as indices
  // stay below 1000.
  look.Seed = Hash(unsigned(_sheetLevel * 1000 + _index) ^ Hash(_categorySalt));
  auto& t = *look.Of;
  // Neighbouring slots take different colour sets and patterns, offset per category so a full outfit of
  // one theme does not come out in one colour.
  look.Colors = t.Palettes[size_t(look.Slot + int(_categorySalt % 7)) % t.Palettes.size()];
  // Slots step by two here but by one in the palettes, so colour and pattern do not move in step.
  // With five patterns and an offset of 1, slots 0, 1 and 2 take entries 1, 3 and 0.
  PatternKind kind = t.Patterns[size_t(look.Slot * 2 + int(_categorySalt % 5)) % t.Patterns.size()];
  look.Fabric = {kind, look.Colors.Second, look.Colors.Accent, 1};
  look.Mark = t.Motifs[size_t(look.Slot + int(_categorySalt % 3)) % t.Motifs.size()];
  return look;
}

}  // namespace tools
