#pragma once
// Garment shapes cut to the body of Body.h: bodices, sleeves, skirts, trouser legs and trims. Every
// clothing category builds its items from these, so a blouse, a skirt and a jacket all meet the same
// shoulders and the same waist.
#include <cairo.h>

#include "tools/art/Paint.h"
#include "tools/art/Path.h"
#include "tools/art/Pattern.h"

namespace tools::garment {

enum class Neck { Round, V, Square, Boat, Halter, High, Sweetheart };

struct Bodice {
  Neck Neckline = Neck::Round;
  double NeckWidth = 34;    // half-width of the neck opening at the shoulders
  double NeckDepth = 26;    // how far the neckline dips at the centre
  double Strap = 0;         // > 0: shoulder straps of this width instead of full shoulders
  double HemY = 760;
  double HemFlare = 0;      // extra half-width at the hem (peplum, babydoll)
  double Ease = 10;         // distance from the skin
  int HemPoints = 0;        // > 0: a hem of this many petals a side instead of a straight one
  double HemDepth = 18;     // how far the petals hang
};
void BodicePath(cairo_t* _cr, const Bodice& _b);

enum class SleeveKind { None, Cap, Short, Puff, Elbow, Long, Bell };
// The path of one sleeve (both when _side is 0) following the arm.
void SleevePath(cairo_t* _cr, SleeveKind _kind, int _side, double _ease = 8);
// Where a sleeve ends along the arm (for cuffs and trims).
Pt SleeveEnd(SleeveKind _kind, int _side, double* _halfWidth = nullptr);

enum class SkirtKind {
  ALine, Flared, Tutu, Pencil, Tiered, Bubble, Ballgown, Mermaid, Wrap,
  Petal,     // a hem of rounded petals
  Leafy,     // a hem of pointed leaves, with a second row of leaves above
  Fishtail,  // fitted to the knee, then a mermaid's tail fin
  Cupcake,   // short, pleated, with a scalloped hem
  Hanky,     // a handkerchief hem of long points
  Pleated    // knife pleats to the knee
};
struct Skirt {
  SkirtKind Kind = SkirtKind::ALine;
  double TopY = 700;
  double HemY = 960;
  double HemHalfWidth = 170;
};
void SkirtPath(cairo_t* _cr, const Skirt& _s);
// Decoration that follows the skirt's cut (pleats, tiers, tulle layers).
void SkirtDetails(cairo_t* _cr, const Skirt& _s, const Rgb& _fill);

struct Legs {
  double TopY = 700;
  double HemY = 1380;   // ankle; 870 for shorts
  double Ease = 10;
  double Flare = 0;     // extra half-width at the hem
};
void TrousersPath(cairo_t* _cr, const Legs& _l);
// Opaque tights from under a skirt (_topY) down to the feet, for cold days.
void Tights(cairo_t* _cr, double _topY, const Rgb& _color, const Pattern& _pattern);

// A waistband or belt across the body at a height.
void Belt(cairo_t* _cr, double _y, double _height, const Rgb& _color, bool _buckle);
void Buttons(cairo_t* _cr, double _x, double _y0, double _y1, int _count, const Rgb& _color);
void Collar(cairo_t* _cr, const Rgb& _color, bool _pointed);
// Two scallop shells along a sweetheart neckline (the mermaids' tops and dresses).
void ShellCups(cairo_t* _cr, const Rgb& _color);
// Two petals over each shoulder (the fairies' tops and dresses).
void PetalSleeves(cairo_t* _cr, const Rgb& _color, const Rgb& _second);
// A scalloped or frilled edge along a horizontal line.
void Frill(cairo_t* _cr, double _x0, double _x1, double _y, double _depth, const Rgb& _color);

}  // namespace tools::garment
