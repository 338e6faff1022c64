// Pictura: face paint: the theme's motifs on a cheek, round an eye or across the face.
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

// Paints the theme's motifs on the face in one of five layouts. FacePaintArt::Draw takes the
// layout from the slot, works out two motifs and two colours, and places them relative to the
// body's eye and cheek points, so the paint follows those if they move. One mood has a layout of
// its own that ignores the theme's motifs and colours.
enum class Place { Cheek, Cluster, EyeCorner, BothCheeks, Bolt };

class FacePaintArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {240, 150, 320, 300}; }
  UnitBox ThumbView() const override { return makeup::FACE_VIEW; }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    static const Place PLACES[] = {Place::Cheek, Place::Cluster, Place::EyeCorner, Place::BothCheeks, Place::Cheek,
                                   Place::Cluster, Place::EyeCorner, Place::BothCheeks, Place::Cluster};
    // Repeats every nine slots; Slot must not be negative.
    Place place = PLACES[size_t(_look.Slot % 9)];
    // Bolt is not in the table, so this is the one way to reach it.
    if (_look.Of->Kind == Mood::Rock && _look.Slot == 0) place = Place::Bolt;
    const auto& motifs = _look.Of->Motifs;
    // The second motif is the one after the slot's position, wrapping at the end of the list,
    // which must not be empty.
    Motif m = _look.Mark, m2 = motifs[size_t(_look.Slot + 1) % motifs.size()];
    Rgb a = _look.Colors.Main, b = _look.Colors.Accent;
    // Pale paint would be lost on the skin, so both colours become the accent.
    if (a.Luma() > 0.85) a = b;
    Pt cheek = body::CHEEK_R;
    switch (place) {
      case Place::Cheek:
        DrawMotif(_cr, m, cheek.x + 4, cheek.y - 4, 54, a);
        break;
      case Place::Cluster:
        // The largest motif goes down first, so the smaller two lie over it where they meet.
        DrawMotif(_cr, m, cheek.x, cheek.y, 40, a);
        DrawMotif(_cr, m2, cheek.x + 22, cheek.y - 38, 26, b);
        DrawMotif(_cr, m, cheek.x - 26, cheek.y + 24, 20, b);
        break;
      case Place::EyeCorner:
        // Four motifs run down beside the right eye, alternating in motif and colour. They shrink
        // from 24 to 18 while drifting from 56 to 68 units out.
        for (int k = 0; k < 4; ++k)
          DrawMotif(_cr, k % 2 ? m2 : m, body::EYE_R.x + 56 + k * 4, body::EYE_R.y - 40 + k * 26, 24 - k * 2, k % 2 ? b : a);
        break;
      case Place::BothCheeks:
        // The 4-unit shifts have opposite signs, which keeps the two cheeks symmetrical.
        DrawMotif(_cr, m, body::CHEEK_L.x - 4, body::CHEEK_L.y - 4, 36, a);
        DrawMotif(_cr, m, body::CHEEK_R.x + 4, body::CHEEK_R.y - 4, 36, a);
        break;
      case Place::Bolt:
        Paint(_cr, [&](cairo_t* cr) { path::Bolt(cr, body::EYE_R.x + 4, body::EYE_R.y + 30, 150); },
              Look::Of(Rgb::Hex("#FF3D9A").WithAlpha(0.9)).Line(3));
        break;
    }
  }
  void DrawIcon(cairo_t* _cr) const override {
    // A brush with a heart of paint.
    DrawMotif(_cr, Motif::Heart, 36, 62, 40, Rgb::Hex("#FF5C8A"));
    DrawMotif(_cr, Motif::Star, 70, 72, 26, Rgb::Hex("#4DABF7"));
    cairo_save(_cr);
    cairo_translate(_cr, 64, 34);
    // Handle and tip share this rotated frame, so they stay joined if the angle changes.
    cairo_rotate(_cr, 0.8);
    Paint(_cr, [](cairo_t* cr) { path::RoundRect(cr, -5, -4, 10, 46, 4); }, Look::Of(Rgb::Hex("#FFC94D")).Line(2));
    Paint(_cr, [](cairo_t* cr) { path::Drop(cr, 0, -14, 8); }, Look::Of(Rgb::Hex("#9B6BFF")).Line(2));
    cairo_restore(_cr);
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeFacePaintArt() { return std::make_unique<FacePaintArt>(); }

}  // namespace tools
