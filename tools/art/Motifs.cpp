/*
 * Draws small ornaments centred on a point and scaled to a size, for use as prints, charms and
 * trims. DrawMotif picks the shape and expresses its coordinates as fractions of the size, while
 * Small scales shading and outline to match. Shapes of several parts are painted back to front, so
 * later parts hide the joins of earlier ones. DrawGlint stands apart: a plain filled sparkle
 * without outline or shading.
 */
#include "tools/art/Motifs.h"

#include <cmath>

#include "tools/art/Paint.h"
#include "tools/art/Path.h"

namespace tools {

namespace {
constexpr double PI = 3.14159265358979323846;

// The look is tuned for a size of 60 and scaled from there. The outline never goes below 1.5, so a
// motif of 20 gets 1.5 rather than 1.07 and stays readable.
Look Small(const Rgb& _c, double _size) {
  Look l = Look::Of(_c);
  double k = _size / 60.0;
  l.ShadeX = -4 * k;
  l.ShadeY = -5 * k;
  l.HighlightX = 2.5 * k;
  l.HighlightY = 3 * k;
  l.OutlineWidth = std::max(1.5, 3.2 * k);
  return l;
}
}  // namespace

// The inner radius is a fifth of the outer one, which gives four thin rays. The colour stays set
// on _cr afterwards.
void DrawGlint(cairo_t* _cr, double _cx, double _cy, double _size, const Rgb& _color) {
  SetColor(_cr, _color);
  path::Star(_cr, _cx, _cy, _size / 2, _size * 0.1, 4);
  cairo_fill(_cr);
}

// Sun, Rainbow and Cherry have fixed colours and ignore _color. There is no default case, so a new
// Motif value draws nothing until it gets a case here.
void DrawMotif(cairo_t* _cr, Motif _motif, double _cx, double _cy, double _size, const Rgb& _color) {
  double s = _size;
  Look look = Small(_color, s);
  switch (_motif) {
    case Motif::Heart:
      Paint(_cr, [&](cairo_t* cr) { path::Heart(cr, _cx, _cy, s); }, look);
      break;
    case Motif::Star:
      // A star with one tip up reaches 0.52 above its centre but only about 0.42 below. Moving it
      // down by 0.04 nearly evens that out, to 0.48 and 0.46.
      Paint(_cr, [&](cairo_t* cr) { path::SoftStar(cr, _cx, _cy + s * 0.04, s * 0.52, s * 0.24, 5); }, look);
      break;
    case Motif::Flower: {
      Paint(_cr, [&](cairo_t* cr) { path::Flower(cr, _cx, _cy, s * 0.5, 5); }, look);
      // The centre is yellow whatever the petals' colour, and takes its look at half size for a
      // finer outline.
      Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, _cx, _cy, s * 0.15); }, Small(Rgb::Hex("#FFD43B"), s * 0.5));
      break;
    }
    case Motif::Shell:
      Paint(_cr, [&](cairo_t* cr) { path::Shell(cr, _cx, _cy, s); }, look);
      StrokeLine(_cr, [&](cairo_t* cr) {
        for (int i = -2; i <= 2; ++i) {
          cairo_move_to(cr, _cx, _cy + s * 0.38);
          cairo_line_to(cr, _cx + i * s * 0.16, _cy - s * 0.3);
        }
      }, _color.Outline(), std::max(1.2, s * 0.04));
      break;
    case Motif::Snowflake:
      // Made of strokes alone, in _color itself. At size 100 each of the six arms is 48 long, with
      // two side twigs of 14 starting at 30, so the twigs end short of the arm's tip.
      StrokeLine(_cr, [&](cairo_t* cr) {
        for (int k = 0; k < 6; ++k) {
          double a = k * PI / 3;
          double ex = _cx + std::cos(a) * s * 0.48, ey = _cy + std::sin(a) * s * 0.48;
          cairo_move_to(cr, _cx, _cy);
          cairo_line_to(cr, ex, ey);
          double mx = _cx + std::cos(a) * s * 0.3, my = _cy + std::sin(a) * s * 0.3;
          for (double d : {-0.6, 0.6}) {
            cairo_move_to(cr, mx, my);
            cairo_line_to(cr, mx + std::cos(a + d) * s * 0.14, my + std::sin(a + d) * s * 0.14);
          }
        }
      }, _color, std::max(1.5, s * 0.08));
      break;
    case Motif::Leaf:
      Paint(_cr, [&](cairo_t* cr) { path::Leaf(cr, _cx, _cy, s, s * 0.5, -0.6); }, look);
      // The vein's slope follows the leaf's tilt of -0.6; changing one means changing the other.
      StrokeLine(_cr, [&](cairo_t* cr) {
        cairo_move_to(cr, _cx - s * 0.38, _cy + s * 0.26);
        cairo_line_to(cr, _cx + s * 0.3, _cy - s * 0.2);
      }, _color.Outline(), std::max(1.2, s * 0.04));
      break;
    case Motif::Note:
      Paint(_cr, [&](cairo_t* cr) {
        path::Ellipse(cr, _cx - s * 0.15, _cy + s * 0.28, s * 0.2, s * 0.15);
        // The stem ends at the height of the head's centre, inside the ellipse, so the parts join
        // without a gap.
        cairo_rectangle(cr, _cx - s * 0.0, _cy - s * 0.42, s * 0.09, s * 0.7);
        path::Polygon(cr, {{_cx, _cy - s * 0.42}, {_cx + s * 0.36, _cy - s * 0.28}, {_cx + s * 0.36, _cy - s * 0.12}, {_cx, _cy - s * 0.24}});
      }, look.Flat());
      break;
    case Motif::Bolt:
      Paint(_cr, [&](cairo_t* cr) { path::Bolt(cr, _cx, _cy, s); }, look);
      break;
    case Motif::Crown:
      Paint(_cr, [&](cairo_t* cr) { path::Crown(cr, _cx, _cy, s, s * 0.7, 3); }, look);
      break;
    case Motif::Candy:
      // The wrapper ends go first: they start 0.25 from the centre and the body reaches 0.3, which
      // covers their tips.
      Paint(_cr, [&](cairo_t* cr) {
        path::Polygon(cr, {{_cx - s * 0.25, _cy}, {_cx - s * 0.5, _cy - s * 0.2}, {_cx - s * 0.5, _cy + s * 0.2}});
        path::Polygon(cr, {{_cx + s * 0.25, _cy}, {_cx + s * 0.5, _cy - s * 0.2}, {_cx + s * 0.5, _cy + s * 0.2}});
      }, Small(_color.Lighter(0.3), s));
      Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, _cx, _cy, s * 0.3, s * 0.24); },
            Small(_color, s).With([&](cairo_t* cr) {
              cairo_set_line_width(cr, s * 0.07);
              // Gives five slanted stripes; the limit of 0.5 leaves room for rounding in the
              // repeated sums. They run 0.3 above and below the centre, past the body's 0.24, so
              // no stripe ends inside it.
              for (double x = -0.4; x < 0.5; x += 0.2) {
                cairo_move_to(cr, _cx + x * s, _cy - s * 0.3);
                cairo_line_to(cr, _cx + x * s + s * 0.2, _cy + s * 0.3);
              }
              SetColor(cr, Rgb{1, 1, 1, 0.8});
              cairo_stroke(cr);
            }));
      break;
    case Motif::Moon:
      Paint(_cr, [&](cairo_t* cr) { path::Moon(cr, _cx, _cy, s * 0.45); }, look);
      break;
    case Motif::Butterfly: {
      Look wing = look;
      for (int side : {-1, 1}) {
        Paint(_cr, [&](cairo_t* cr) {
          path::Ellipse(cr, _cx + side * s * 0.22, _cy - s * 0.14, s * 0.24, s * 0.22);
          path::Ellipse(cr, _cx + side * s * 0.18, _cy + s * 0.18, s * 0.17, s * 0.15);
        }, wing);
      }
      // Painted last to cover the seam: the upper wings cross the middle by 0.02 and the lower
      // ones stop 0.01 short, both within the body's half-width of 0.06.
      Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, _cx, _cy, s * 0.06, s * 0.28); }, Small(_color.Darker(0.5), s * 0.5));
      break;
    }
    case Motif::Balloon:
      // The string starts at 0.3, within the knot that spans 0.26 to 0.34, so it is drawn first
      // and the knot hides its end.
      StrokeLine(_cr, [&](cairo_t* cr) {
        path::SmoothOpen(cr, {{_cx, _cy + s * 0.3}, {_cx - s * 0.06, _cy + s * 0.4}, {_cx + s * 0.04, _cy + s * 0.5}});
      }, _color.Outline(), std::max(1.2, s * 0.035));
      Paint(_cr, [&](cairo_t* cr) {
        path::Ellipse(cr, _cx, _cy - s * 0.08, s * 0.3, s * 0.37);
        path::Polygon(cr, {{_cx, _cy + s * 0.26}, {_cx - s * 0.06, _cy + s * 0.34}, {_cx + s * 0.06, _cy + s * 0.34}});
      }, look);
      break;
    case Motif::Sun:
      // Ten rays, 36 degrees apart, stand on a circle of radius 0.3. The disc drawn afterwards has
      // the same radius and covers their bases.
      for (int k = 0; k < 10; ++k) {
        double a = k * PI / 5;
        Paint(_cr, [&](cairo_t* cr) {
          path::Polygon(cr, {{_cx + std::cos(a - 0.16) * s * 0.3, _cy + std::sin(a - 0.16) * s * 0.3},
                             {_cx + std::cos(a) * s * 0.5, _cy + std::sin(a) * s * 0.5},
                             {_cx + std::cos(a + 0.16) * s * 0.3, _cy + std::sin(a + 0.16) * s * 0.3}});
        }, Small(Rgb::Hex("#FFB020"), s).Flat());
      }
      Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, _cx, _cy, s * 0.3); }, Small(Rgb::Hex("#FFD43B"), s));
      break;
    case Motif::Gem:
      Paint(_cr, [&](cairo_t* cr) {
        path::Polygon(cr, {{_cx - s * 0.4, _cy - s * 0.12}, {_cx - s * 0.22, _cy - s * 0.36}, {_cx + s * 0.22, _cy - s * 0.36},
                           {_cx + s * 0.4, _cy - s * 0.12}, {_cx, _cy + s * 0.42}});
      }, look);
      StrokeLine(_cr, [&](cairo_t* cr) {
        cairo_move_to(cr, _cx - s * 0.4, _cy - s * 0.12);
        cairo_line_to(cr, _cx + s * 0.4, _cy - s * 0.12);
        cairo_move_to(cr, _cx - s * 0.12, _cy - s * 0.12);
        cairo_line_to(cr, _cx, _cy + s * 0.4);
        cairo_line_to(cr, _cx + s * 0.12, _cy - s * 0.12);
      }, Rgb{1, 1, 1, 0.7}, std::max(1.0, s * 0.03));
      break;
    case Motif::Rainbow: {
      static const char* BANDS[] = {"#FF6B6B", "#FFD43B", "#69DB7C", "#4DABF7", "#9775FA"};
      for (int i = 0; i < 5; ++i) {
        // Each band is 0.07 thick, exactly the step between radii, so the colours touch: the first
        // spans 0.5 to 0.43 and the last ends at 0.15.
        double r = s * (0.5 - i * 0.07);
        // Without a fresh path, the arc would be joined by a line to any point left over from
        // earlier drawing.
        cairo_new_path(_cr);
        cairo_arc(_cr, _cx, _cy + s * 0.2, r, PI, 2 * PI);
        // Runs back along the inner radius, so closing the path leaves a half ring rather than a
        // filled half disc.
        cairo_arc_negative(_cr, _cx, _cy + s * 0.2, r - s * 0.07, 2 * PI, PI);
        cairo_close_path(_cr);
        SetColor(_cr, Rgb::Hex(BANDS[i]));
        cairo_fill(_cr);
      }
      Paint(_cr, [&](cairo_t* cr) {
        path::Cloud(cr, _cx - s * 0.36, _cy + s * 0.2, s * 0.34, s * 0.2);
        path::Cloud(cr, _cx + s * 0.36, _cy + s * 0.2, s * 0.34, s * 0.2);
      }, Small(Rgb::Hex("#FFFFFF"), s * 0.6));
      break;
    }
    case Motif::Cherry:
      // Both stems meet at one point above. Their lower ends lie inside the cherries, which are
      // painted afterwards and hide them.
      StrokeLine(_cr, [&](cairo_t* cr) {
        path::SmoothOpen(cr, {{_cx - s * 0.2, _cy + s * 0.12}, {_cx - s * 0.05, _cy - s * 0.2}, {_cx + s * 0.1, _cy - s * 0.42}});
        path::SmoothOpen(cr, {{_cx + s * 0.2, _cy + s * 0.15}, {_cx + s * 0.15, _cy - s * 0.15}, {_cx + s * 0.1, _cy - s * 0.42}});
      }, Rgb::Hex("#4E8B2E"), std::max(1.5, s * 0.05));
      Paint(_cr, [&](cairo_t* cr) {
        path::Circle(cr, _cx - s * 0.2, _cy + s * 0.24, s * 0.18);
        path::Circle(cr, _cx + s * 0.2, _cy + s * 0.27, s * 0.18);
      }, Small(Rgb::Hex("#E5383B"), s));
      break;
  }
}

}  // namespace tools
