// Rochie: dresses, from party tutus to ball gowns. A dress is sleeves, a skirt and a bodice over the
// skirt's waist, with trims that tell the occasion (bows, gold, fur, studs, shells, petals).
#include "tools/art/Garment.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"

namespace tools {

namespace {

using namespace garment;

// Turns a mood and a slot into a dress recipe and paints it from back to front. StylesFor holds
// the recipes, DressArt::Style copies one and may change its hem, and Draw, ParticleSpot and
// Traits all ask Style, so what they report about length agrees with what is painted. The trims
// are single bits that Draw tests one after another, and the order of those tests decides which
// trim lies on top. Nothing is remembered between calls except the constant tables.
enum Trim : unsigned {
  NONE = 0, BOW = 1, BELT = 2, COLLAR = 4, GOLD = 8, FUR = 16, STUDS = 32, FRILL = 64, APPLIQUE = 128, SHELLS = 256, PETALS = 512
};

// The tables fill this by position, so a change in field order has to be made in each recipe too.
struct DressStyle {
  Bodice Top;
  SleeveKind Sleeves;
  Skirt Bottom;
  // Trim bits joined with |, so BOW | FRILL is 65 and each bit can be tested on its own. A new
  // trim needs the next free power of two.
  unsigned Trims;
};

// The hem at 712 is also the height at which Draw places belts, studs, the bow and the waist
// frill, so these have to move together. It hangs 12 units below the 700 given for the skirts,
// which hides the join. Passing a depth means passing a strap as well, as in B(Neck::Halter, 0,
// 36).
Bodice B(Neck _n, double _strap = 0, double _depth = 26) {
  Bodice b;
  b.Neckline = _n;
  b.Strap = _strap;
  b.NeckDepth = _depth;
  b.HemY = 712;
  b.Ease = 8;
  return b;
}

using K = SkirtKind;
using SK = SleeveKind;

// An event's three items take the three shapes of its mood in order; a Looks level goes round its six.
const std::vector<DressStyle>& StylesFor(Mood _mood) {
  // All the tables are built on the first call, whichever mood is asked for, and live until the
  // program ends, so the returned reference stays valid. Row order matters: the slot picks the
  // row, and inserting one changes the dress of the slots after it.
  static const std::vector<DressStyle> PARTY = {
      {B(Neck::Round), SK::Puff, {K::Tutu, 700, 930, 200}, BOW},
      {B(Neck::Sweetheart, 16), SK::None, {K::Flared, 700, 980, 185}, BELT | APPLIQUE},
      {B(Neck::Square), SK::Cap, {K::Bubble, 700, 950, 170}, BOW | FRILL}};
  static const std::vector<DressStyle> BEACH = {
      {B(Neck::Square, 18, 40), SK::None, {K::ALine, 700, 1000, 165}, NONE},
      {B(Neck::Halter, 0, 36), SK::None, {K::Flared, 700, 960, 190}, BELT},
      {B(Neck::V, 20, 46), SK::None, {K::Tiered, 700, 1120, 200}, FRILL}};
  // Each row here has a floor-length kind, so Style leaves these hems as written, and all of them
  // are long enough for both length tests in ParticleSpot and Traits.
  static const std::vector<DressStyle> ROYAL = {
      {B(Neck::Sweetheart, 18), SK::Puff, {K::Ballgown, 700, 1340, 270}, GOLD | BOW},
      {B(Neck::Boat), SK::Long, {K::Mermaid, 700, 1340, 200}, GOLD},
      {B(Neck::Square), SK::Short, {K::Ballgown, 700, 1320, 250}, GOLD | FRILL}};
  static const std::vector<DressStyle> WINTER = {
      {B(Neck::High), SK::Long, {K::ALine, 700, 1010, 150}, FUR},
      {B(Neck::Round), SK::Long, {K::Flared, 700, 980, 175}, COLLAR | BELT},
      {B(Neck::V), SK::Long, {K::Pencil, 700, 1020, 118}, FUR | BELT}};
  static const std::vector<DressStyle> GARDEN = {
      {B(Neck::Round), SK::Puff, {K::ALine, 700, 1010, 170}, COLLAR | BOW},
      {B(Neck::Square, 20, 32), SK::None, {K::Tiered, 700, 1060, 190}, FRILL},
      {B(Neck::Sweetheart), SK::Cap, {K::Flared, 700, 980, 190}, BELT | APPLIQUE}};
  static const std::vector<DressStyle> ROCK = {
      {B(Neck::V, 22, 40), SK::None, {K::Pencil, 700, 930, 112}, STUDS | BELT},
      {B(Neck::Round), SK::Short, {K::Tutu, 700, 920, 195}, STUDS},
      {B(Neck::Halter, 0, 30), SK::None, {K::Wrap, 700, 990, 160}, BELT | APPLIQUE}};
  static const std::vector<DressStyle> CANDY = {
      {B(Neck::Round), SK::Puff, {K::Cupcake, 700, 930, 190}, BOW},
      {B(Neck::Square, 18), SK::None, {K::Bubble, 700, 950, 170}, BELT},
      {B(Neck::Sweetheart), SK::Cap, {K::Tutu, 700, 930, 205}, FRILL | APPLIQUE},
      {B(Neck::Boat), SK::Short, {K::Cupcake, 700, 980, 200}, COLLAR},
      {B(Neck::Halter, 0, 32), SK::None, {K::Tiered, 700, 1000, 190}, BOW},
      {B(Neck::V, 20, 40), SK::Puff, {K::Flared, 700, 960, 190}, BELT | APPLIQUE}};
  // Both Fishtail rows carry SHELLS. Draw gives that skirt a scale pattern in place of the item's
  // fabric.
  static const std::vector<DressStyle> OCEAN = {
      {B(Neck::Sweetheart, 16), SK::None, {K::Fishtail, 700, 1320, 185}, SHELLS},
      {B(Neck::Halter, 0, 32), SK::None, {K::Tiered, 700, 1060, 190}, FRILL},
      {B(Neck::V, 18, 40), SK::Cap, {K::Hanky, 700, 1020, 200}, BELT},
      {B(Neck::Sweetheart, 14), SK::None, {K::Fishtail, 700, 1280, 170}, SHELLS | APPLIQUE},
      {B(Neck::Round), SK::Short, {K::Wrap, 700, 990, 170}, COLLAR},
      {B(Neck::Square, 18), SK::None, {K::Mermaid, 700, 1250, 180}, APPLIQUE}};
  // No row here is of a floor-length kind, so later rounds change every hem. Slot 7 returns to the
  // second row and its 1200 becomes 1260, which is enough to turn on the trait that the same row
  // lacks at slot 1.
  static const std::vector<DressStyle> FAIRY = {
      {B(Neck::Sweetheart, 16), SK::None, {K::Petal, 700, 960, 205}, PETALS},
      {B(Neck::Round), SK::Bell, {K::Leafy, 700, 1200, 230}, APPLIQUE},
      {B(Neck::Square), SK::Cap, {K::Petal, 700, 1060, 210}, FRILL | BOW},
      {B(Neck::Sweetheart), SK::None, {K::Leafy, 700, 1000, 200}, PETALS},
      {B(Neck::V, 18, 40), SK::Puff, {K::Tutu, 700, 960, 205}, APPLIQUE},
      {B(Neck::Halter, 0, 30), SK::None, {K::Petal, 700, 1180, 225}, BELT}};
  static const std::vector<DressStyle> NIGHT = {
      {B(Neck::Boat), SK::Long, {K::Ballgown, 700, 1320, 250}, GOLD},
      {B(Neck::V, 20, 40), SK::None, {K::Hanky, 700, 1040, 205}, BELT | APPLIQUE},
      {B(Neck::Sweetheart), SK::Cap, {K::Mermaid, 700, 1300, 190}, GOLD},
      {B(Neck::Round), SK::Short, {K::Flared, 700, 980, 190}, COLLAR},
      {B(Neck::Halter, 0, 30), SK::None, {K::Hanky, 700, 1120, 215}, APPLIQUE},
      {B(Neck::Square, 18), SK::Puff, {K::Tiered, 700, 1200, 210}, BOW}};
  static const std::vector<DressStyle> RAINBOW = {
      {B(Neck::Round), SK::Short, {K::Tiered, 700, 1000, 190}, FRILL},
      {B(Neck::Square, 18), SK::None, {K::Tutu, 700, 930, 200}, BOW},
      {B(Neck::V), SK::Cap, {K::Flared, 700, 980, 185}, BELT | APPLIQUE},
      {B(Neck::Boat), SK::Puff, {K::Cupcake, 700, 940, 190}, COLLAR},
      {B(Neck::Halter, 0, 30), SK::None, {K::Tiered, 700, 1100, 200}, BELT},
      {B(Neck::Sweetheart), SK::Cap, {K::Bubble, 700, 950, 170}, APPLIQUE}};
  static const std::vector<DressStyle> AUTUMN = {
      {B(Neck::High), SK::Long, {K::ALine, 700, 1020, 160}, BELT},
      {B(Neck::Round), SK::Long, {K::Wrap, 700, 1010, 170}, COLLAR},
      {B(Neck::Square, 22), SK::None, {K::Pleated, 700, 990, 165}, APPLIQUE},
      {B(Neck::V), SK::Long, {K::Pleated, 700, 1040, 170}, BELT | COLLAR},
      {B(Neck::High), SK::Elbow, {K::Tiered, 700, 1100, 185}, FRILL},
      {B(Neck::Boat), SK::Long, {K::ALine, 700, 1180, 180}, BELT}};
  // There is no default case, which lets compilers warn about a mood that has no table. Such a
  // value would fall through to the party dresses below.
  switch (_mood) {
    case Mood::Party: return PARTY;
    case Mood::Beach: return BEACH;
    case Mood::Royal: return ROYAL;
    case Mood::Winter: return WINTER;
    case Mood::Garden: return GARDEN;
    case Mood::Rock: return ROCK;
    case Mood::Candy: return CANDY;
    case Mood::Ocean: return OCEAN;
    case Mood::Fairy: return FAIRY;
    case Mood::Night: return NIGHT;
    case Mood::Rainbow: return RAINBOW;
    case Mood::Autumn: return AUTUMN;
  }
  return PARTY;
}

// Judges by kind and not by measured length: a Leafy skirt at 1260 is still not floor length here.
// Style uses this to keep gowns from being shortened or lengthened.
bool FloorLength(SkirtKind _kind) { return _kind == SkirtKind::Ballgown || _kind == SkirtKind::Fishtail || _kind == SkirtKind::Mermaid; }

class DressArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {100, 420, 600, 1040}; }
  // Returns a copy because the hem may be edited, while the tables are shared and constant.
  static DressStyle Style(const ItemLook& _look) {
    const auto& styles = StylesFor(_look.Of->Kind);
    // Slot must not be negative; slot 4 in a table of three gives the second row.
    DressStyle style = styles[size_t(_look.Slot) % styles.size()];
    // Beyond the first round of shapes, vary the length so later Looks items differ in cut too.
    if (_look.Slot >= int(styles.size()) && !FloorLength(style.Bottom.Kind)) {
      // Odd slots gain 60 and even ones lose 40. In a table of three, the first row's 930 becomes
      // 990 at slot 3 and 890 at slot 6. In a table of six a row keeps its parity, so each later
      // round repeats the same change.
      style.Bottom.HemY += (_look.Slot % 2 ? 60 : -40);
      // The longest hem that can be changed is 1200 in the tables, giving 1260, so this limit
      // matters once a longer row is added.
      style.Bottom.HemY = std::min(style.Bottom.HemY, 1340.0);
    }
    return style;
  }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    DressStyle style = Style(_look);
    Rgb main = _look.Colors.Main;
    Look fabric = Look::Of(main).With(_look.Fabric.Fn());
    Look plain = Look::Of(main);
    // The pattern goes on one half of the dress at a time: on the skirt for even slots, on the
    // bodice and sleeves for odd ones.
    Look skirtLook = _look.Slot % 2 ? plain : fabric;
    Look topLook = _look.Slot % 2 ? fabric : plain;
    // These two kinds take the fabric whatever the slot, so an odd slot, such as the tutu at slot
    // 1 in ROCK, is patterned above and below.
    if (style.Bottom.Kind == SkirtKind::Ballgown || style.Bottom.Kind == SkirtKind::Tutu) skirtLook = fabric;
    // Has to follow the choices above, since it replaces whichever pattern they left on the skirt.
    if (style.Bottom.Kind == SkirtKind::Fishtail) skirtLook.Pattern = Pattern{PatternKind::Scales, main.Lighter(0.3), {}, 1}.Fn();
    // Sleeves go first so that the bodice, painted later, covers their inner ends.
    Paint(_cr, [&](cairo_t* cr) { SleevePath(cr, style.Sleeves, 0); }, topLook);
    if (style.Bottom.Kind == SkirtKind::Tutu) {
      // A petticoat of tulle peeks under the tutu.
      Skirt under = style.Bottom;
      // Lower and wider than the real skirt, so an edge stays visible once that is painted over
      // it: 920 by 195 becomes 934 by 203.
      under.HemY += 14;
      under.HemHalfWidth += 8;
      Paint(_cr, [&](cairo_t* cr) { SkirtPath(cr, under); }, Look::Of(_look.Colors.Second).Line(3));
    }
    Paint(_cr, [&](cairo_t* cr) { SkirtPath(cr, style.Bottom); }, skirtLook);
    SkirtDetails(_cr, style.Bottom, main);
    // This half of the gold trim belongs to the skirt and comes before the bodice, which then
    // covers its top edge. The belt and gem wait until the bodice is down.
    if (style.Trims & GOLD) {
      // Gowns: a sheer overskirt, open at the front, and a sprinkle of sparkles.
      Skirt over = style.Bottom;
      over.HemY -= 60;
      over.HemHalfWidth *= 0.96;
      cairo_save(_cr);
      cairo_new_path(_cr);
      // The two polygons form one clip path with a gap round x 400, from 8 units wide at the top
      // to 80 at y 1500. At the 700 waist the opening is about 42 wide. The new path before them
      // drops leftover points that would otherwise join the clip.
      path::Polygon(_cr, {{0, 0}, {396, 0}, {360, 1500}, {0, 1500}});
      path::Polygon(_cr, {{404, 0}, {800, 0}, {800, 1500}, {440, 1500}});
      cairo_clip(_cr);
      Paint(_cr, [&](cairo_t* cr) { SkirtPath(cr, over); }, Look::Of(_look.Colors.Second.WithAlpha(0.55)).NoOutline());
      cairo_restore(_cr);
      // Drawn after the restore, so it crosses the front opening as well. A half width of 270
      // gives a frill from 157 to 643.
      Frill(_cr, 400 - style.Bottom.HemHalfWidth * 0.9, 400 + style.Bottom.HemHalfWidth * 0.9, style.Bottom.HemY - 4, 10, Rgb::Hex("#F2C94C"));
      cairo_save(_cr);
      cairo_new_path(_cr);
      // The sparkle pattern is given no shape of its own, so the skirt outline becomes the clip
      // that keeps it off the background.
      SkirtPath(_cr, style.Bottom);
      cairo_clip(_cr);
      Pattern{PatternKind::Sparkles, Rgb{1, 1, 1, 0.85}, {}, 1.3}.Draw(_cr);
      cairo_restore(_cr);
    }
    Paint(_cr, [&](cairo_t* cr) { BodicePath(cr, style.Top); }, topLook);
    if (style.Trims & FUR) {
      Rgb fur = Rgb::Hex("#FFFFFF");
      Frill(_cr, 400 - style.Bottom.HemHalfWidth + 4, 400 + style.Bottom.HemHalfWidth - 4, style.Bottom.HemY - 6, 14, fur);
      if (style.Sleeves == SleeveKind::Long)
        for (int side : {-1, 1}) {
          Pt e = SleeveEnd(style.Sleeves, side);
          Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, e.x, e.y - 6, 34, 15); }, Look::Of(fur).Line(3));
        }
    }
    // Comes before both belts, so a gown with GOLD | FRILL shows its gold belt on top of the
    // frill.
    if (style.Trims & FRILL) Frill(_cr, 400 - 100, 400 + 100, 712, 12, _look.Colors.Second);
    if (style.Trims & GOLD) {
      Rgb gold = Rgb::Hex("#F2C94C");
      Belt(_cr, 712, 16, gold, false);
      DrawMotif(_cr, Motif::Gem, 400, 560, 34, _look.Colors.Accent);
    }
    if (style.Trims & BELT) Belt(_cr, 712, 24, _look.Colors.Accent, _look.Of->Kind == Mood::Rock || _look.Of->Kind == Mood::Autumn);
    if (style.Trims & STUDS) {
      // Seven diamonds centred from x 322 to 478, painted after the belt so they sit on it when a
      // recipe has both.
      for (int k = -3; k <= 3; ++k) {
        Paint(_cr, [&](cairo_t* cr) { path::Polygon(cr, {{400.0 + k * 26, 700}, {408.0 + k * 26, 712}, {400.0 + k * 26, 724}, {392.0 + k * 26, 712}}); },
              Look::Of(Rgb::Hex("#D9D9E3")).Line(2));
      }
    }
    if (style.Trims & COLLAR) Collar(_cr, _look.Colors.Second, false);
    if (style.Trims & BOW) {
      Paint(_cr, [&](cairo_t* cr) { path::Bow(cr, 400, 712, 78); }, Look::Of(_look.Colors.Accent).Line(3));
    }
    // A nearly white accent is swapped for pink, so the shells keep a visible colour.
    if (style.Trims & SHELLS) ShellCups(_cr, _look.Colors.Accent.Luma() > 0.85 ? Rgb::Hex("#FFB3C7") : _look.Colors.Accent);
    if (style.Trims & PETALS) PetalSleeves(_cr, main.Lighter(0.15), _look.Colors.Second);
    if (style.Trims & APPLIQUE) DrawMotif(_cr, _look.Mark, 440, 600, 50, _look.Colors.Accent);
  }
  // Uses the adjusted hem, with a lower limit than Traits: at 1180 this returns 2 while the trait
  // stays false.
  int ParticleSpot(const ItemLook& _look) const override { return Style(_look).Bottom.HemY > 1150 ? 2 : 1; }
  ItemTraits Traits(const ItemLook& _look) const override { return {Style(_look).Bottom.HemY >= 1250, false}; }
  void DrawIcon(cairo_t* _cr) const override { DrawItemIcon(_cr, *this, {150, 450, 500, 520}, 1, SaltOf("Rochie")); }
};

}  // namespace

// The class is private to this file, so this is how other code gets one; the caller owns it.
std::unique_ptr<CategoryArt> MakeDressArt() { return std::make_unique<DressArt>(); }

}  // namespace tools
