/*
 * Paints repeating motifs across the current clip region. Most kinds call Grid, which walks cells
 * numbered from the canvas origin and hands a position and cell indices to a small drawing
 * function; the bands and lines run their own loops over the clip's bounds. Kinds in one colour
 * gather their motifs on the current path and paint them together, while those with several
 * colours paint as they go. Variation in angle, size or place comes from the cell indices, so a
 * drawing comes out the same on each run.
 */
#include "tools/art/Pattern.h"

#include <cmath>

#include "tools/art/Paint.h"
#include "tools/art/Path.h"

namespace tools {

namespace {

constexpr double PI = 3.14159265358979323846;

// Walks a grid over the clip region; odd rows are shifted by half a cell when _stagger.
template <class Fn>
void Grid(cairo_t* _cr, double _cell, bool _stagger, Fn&& _fn) {
  // The extents are in the caller's units, so the cell size is too. The walk begins a cell early
  // and runs about a cell past the far side, because a motif centred outside the clip can still
  // reach into it. With cells of 34 and a clip starting at 100, the first column is at 34.
  double x0, y0, x1, y1;
  cairo_clip_extents(_cr, &x0, &y0, &x1, &y1);
  // Anchored to the canvas, not the item, so neighbouring pieces of one outfit line up.
  double sx = std::floor(x0 / _cell) - 1, sy = std::floor(y0 / _cell) - 1;
  for (int row = 0; sy + row <= y1 / _cell + 1; ++row) {
    for (int col = 0; sx + col <= x1 / _cell + 1; ++col) {
      // Parity comes from the canvas row, not the loop counter, so the shift does not flip when
      // another piece's clip starts one row lower. A negative odd row gives -1, which still counts
      // as odd.
      double x = (sx + col) * _cell + (_stagger && int(sy + row) % 2 ? _cell / 2 : 0);
      double y = (sy + row) * _cell;
      _fn(x, y, int(sx + col), int(sy + row));
    }
  }
}

void Fill(cairo_t* _cr, const Rgb& _c) {
  SetColor(_cr, _c);
  cairo_fill(_cr);
}

}  // namespace

// The caller sets the clip and passes an empty path, since leftover pieces would be painted with
// the motifs. Scale must be above zero: it sets the step of the loops and divides the clip's
// bounds.
void Pattern::Draw(cairo_t* _cr) const {
  double s = Scale;
  double x0, y0, x1, y1;
  cairo_clip_extents(_cr, &x0, &y0, &x1, &y1);
  switch (Kind) {
    case PatternKind::Plain:
      break;
    case PatternKind::Dots:
      Grid(_cr, 34 * s, true, [&](double x, double y, int, int) { path::Circle(_cr, x, y, 6.5 * s); });
      Fill(_cr, Ink);
      break;
    case PatternKind::BigDots:
      Grid(_cr, 70 * s, true, [&](double x, double y, int, int) { path::Circle(_cr, x, y, 16 * s); });
      Fill(_cr, Ink);
      break;
    case PatternKind::Stripes:
      // Rounding the start down to a multiple of the step keeps stripes in line between pieces. At
      // scale 1 a clip starting at 130 begins with the stripe at 120, and 18 of every 40 units are
      // inked.
      for (double x = std::floor(x0 / (40 * s)) * 40 * s; x < x1; x += 40 * s) cairo_rectangle(_cr, x, y0, 18 * s, y1 - y0);
      Fill(_cr, Ink);
      break;
    case PatternKind::Diagonal:
      cairo_save(_cr);
      cairo_set_line_width(_cr, 14 * s);
      for (double d = std::floor((x0 + y0) / (44 * s)) * 44 * s - (y1 - y0); d < x1 + y1; d += 44 * s) {
        cairo_move_to(_cr, d, y0 - 10);
        // As far across as down, so the line leans at 45 degrees. The extra 10 units at both ends
        // carry its cut ends past the top and bottom of the clip.
        cairo_line_to(_cr, d + (y1 - y0) + 20, y1 + 10);
      }
      SetColor(_cr, Ink);
      cairo_stroke(_cr);
      cairo_restore(_cr);
      break;
    case PatternKind::Checker: {
      double c = 36 * s;
      // A square is inked when its column and row add up to an even number. Adding 0.5 before the
      // floor rounds to the nearest index, so small errors from repeated addition cannot flip a
      // square.
      for (double y = std::floor(y0 / c) * c; y < y1; y += c)
        for (double x = std::floor(x0 / c) * c; x < x1; x += c)
          if ((long(std::floor(x / c + 0.5)) + long(std::floor(y / c + 0.5))) % 2 == 0) cairo_rectangle(_cr, x, y, c, c);
      Fill(_cr, Ink);
      break;
    }
    case PatternKind::Gingham:
    case PatternKind::Plaid: {
      double c = (Kind == PatternKind::Gingham ? 30 : 56) * s;
      // At scale 1 gingham has bands of 15 in cells of 30, and plaid bands of 19.6 in cells of 56.
      double band = Kind == PatternKind::Plaid ? c * 0.35 : c * 0.5;
      // Crossing translucent bands: darker where they overlap, as woven gingham and tartan look.
      for (double x = std::floor(x0 / c) * c; x < x1; x += c) cairo_rectangle(_cr, x, y0, band, y1 - y0);
      // The two directions need separate fills: two layers at 0.5 cover 0.75 where they cross. A
      // single path would be filled as one flat shape.
      Fill(_cr, Ink.WithAlpha(0.5));
      for (double y = std::floor(y0 / c) * c; y < y1; y += c) cairo_rectangle(_cr, x0, y, x1 - x0, band);
      Fill(_cr, Ink.WithAlpha(0.5));
      if (Kind == PatternKind::Plaid) {
        cairo_set_line_width(_cr, 3 * s);
        // At 0.7 of a cell the thin line falls in the gap between bands: 39.2, where the band ends
        // at 19.6 and the next starts at 56.
        for (double x = std::floor(x0 / c) * c + c * 0.7; x < x1; x += c) {
          cairo_move_to(_cr, x, y0);
          cairo_line_to(_cr, x, y1);
        }
        for (double y = std::floor(y0 / c) * c + c * 0.7; y < y1; y += c) {
          cairo_move_to(_cr, x0, y);
          cairo_line_to(_cr, x1, y);
        }
        SetColor(_cr, Second);
        cairo_stroke(_cr);
      }
      break;
    }
    case PatternKind::Flowers:
      Grid(_cr, 64 * s, true, [&](double x, double y, int c, int r) {
        // Turns the flowers by differing amounts so that the repeat shows less. Column 2, row 1
        // gives 17 % 5 = 2, a turn of 0.6 radians.
        double rot = ((c * 7 + r * 3) % 5) * 0.3;
        cairo_new_path(_cr);
        path::Flower(_cr, x, y, 15 * s, 5, rot);
        // Filling consumes the path, so the centre goes on top in its own colour and the next
        // flower starts clean.
        Fill(_cr, Ink);
        path::Circle(_cr, x, y, 4.5 * s);
        Fill(_cr, Second);
      });
      break;
    case PatternKind::Stars:
      Grid(_cr, 58 * s, true, [&](double x, double y, int c, int r) {
        path::Star(_cr, x, y, 12 * s, 5 * s, 5, ((c + r) % 3) * 0.2);
      });
      Fill(_cr, Ink);
      break;
    case PatternKind::Hearts:
      Grid(_cr, 56 * s, true, [&](double x, double y, int, int) { path::Heart(_cr, x, y, 20 * s); });
      Fill(_cr, Ink);
      break;
    case PatternKind::Studs:
      Grid(_cr, 40 * s, true, [&](double x, double y, int, int) {
        cairo_new_path(_cr);
        path::Polygon(_cr, {{x, y - 7 * s}, {x + 7 * s, y}, {x, y + 7 * s}, {x - 7 * s, y}});
        Fill(_cr, Ink);
        // The upper right quarter of the diamond, lightened to look like a facet catching light.
        path::Polygon(_cr, {{x, y - 7 * s}, {x + 7 * s, y}, {x, y}});
        Fill(_cr, Rgb{1, 1, 1, 0.6});
      });
      break;
    case PatternKind::Waves:
      cairo_save(_cr);
      cairo_set_line_width(_cr, 7 * s);
      // Runs one wave past the bottom, since its crest and line width can still show inside the
      // clip.
      for (double y = std::floor(y0 / (36 * s)) * 36 * s; y < y1 + 36 * s; y += 36 * s) {
        cairo_move_to(_cr, x0 - 40, y);
        // Each piece starts and ends heading up and to the right, so consecutive pieces join
        // without a kink.
        for (double x = x0 - 40; x < x1 + 40; x += 40 * s)
          cairo_curve_to(_cr, x + 10 * s, y - 10 * s, x + 30 * s, y + 10 * s, x + 40 * s, y);
      }
      SetColor(_cr, Ink);
      cairo_stroke(_cr);
      cairo_restore(_cr);
      break;
    case PatternKind::Scales:
      cairo_save(_cr);
      cairo_set_line_width(_cr, 3.5 * s);
      Grid(_cr, 34 * s, true, [&](double x, double y, int, int) {
        cairo_new_sub_path(_cr);
        // From 0 to PI is the lower half of the circle, as y grows downwards. The radius is half a
        // cell, so neighbouring scales touch.
        cairo_arc(_cr, x, y, 17 * s, 0, PI);
      });
      SetColor(_cr, Ink);
      cairo_stroke(_cr);
      cairo_restore(_cr);
      break;
    case PatternKind::Snowflakes:
      cairo_save(_cr);
      cairo_set_line_width(_cr, 3.5 * s);
      cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
      Grid(_cr, 70 * s, true, [&](double x, double y, int, int) {
        // Three strokes through the centre, 60 degrees apart, make six arms.
        for (int k = 0; k < 3; ++k) {
          double a = k * PI / 3;
          cairo_move_to(_cr, x - std::cos(a) * 13 * s, y - std::sin(a) * 13 * s);
          cairo_line_to(_cr, x + std::cos(a) * 13 * s, y + std::sin(a) * 13 * s);
        }
      });
      SetColor(_cr, Ink);
      cairo_stroke(_cr);
      cairo_restore(_cr);
      break;
    case PatternKind::Sparkles:
      Grid(_cr, 50 * s, true, [&](double x, double y, int c, int r) {
        // For a remainder of 0, 1 or 2, the outer radius is 5.2, 7.8 or 10.4 at scale 1.
        double k = ((c * 5 + r * 11) % 3 + 2) * 2.6 * s;
        path::Star(_cr, x + ((c * 13) % 9) * s, y + ((r * 7) % 9) * s, k, k * 0.3, 4);
      });
      Fill(_cr, Ink);
      break;
    case PatternKind::Leaves:
      Grid(_cr, 60 * s, true, [&](double x, double y, int c, int r) {
        path::Leaf(_cr, x, y, 26 * s, 12 * s, ((c * 3 + r * 5) % 6) * 0.9);
      });
      Fill(_cr, Ink);
      break;
    case PatternKind::Zigzag:
      cairo_save(_cr);
      cairo_set_line_width(_cr, 8 * s);
      cairo_set_line_join(_cr, CAIRO_LINE_JOIN_MITER);
      for (double y = std::floor(y0 / (40 * s)) * 40 * s; y < y1 + 40 * s; y += 40 * s) {
        cairo_move_to(_cr, x0 - 40, y);
        // The count restarts on each line, so the zigzags run parallel.
        int k = 0;
        for (double x = x0 - 40; x < x1 + 40; x += 18 * s, ++k) cairo_line_to(_cr, x, y + (k % 2 ? 10 : -10) * s);
      }
      SetColor(_cr, Ink);
      cairo_stroke(_cr);
      cairo_restore(_cr);
      break;
    case PatternKind::Rainbow: {
      static const char* BANDS[] = {"#FF6B6B", "#FFA94D", "#FFE066", "#69DB7C", "#4DABF7", "#9775FA"};
      double band = 26 * s;
      // Bands are numbered from the canvas origin, so pieces at the same height share a colour.
      int start = int(std::floor(y0 / band));
      for (int i = start; i * band < y1; ++i) {
        // The extra half unit lies under the next band and hides the antialiased seam between
        // them.
        cairo_rectangle(_cr, x0, i * band, x1 - x0, band + 0.5);
        // The remainder of a negative number is negative in C++, so 6 is added: band -1 becomes 5,
        // the last colour.
        SetColor(_cr, Rgb::Hex(BANDS[((i % 6) + 6) % 6]));
        cairo_fill(_cr);
      }
      break;
    }
    case PatternKind::Confetti:
      Grid(_cr, 38 * s, true, [&](double x, double y, int c, int r) {
        int k = (c * 7 + r * 13) % 4;
        static const char* COLOURS[] = {"#FF6FA5", "#FFD43B", "#4DD4C6", "#9B7BFF"};
        cairo_save(_cr);
        cairo_translate(_cr, x + (c * 17 % 11) * s, y + (r * 5 % 11) * s);
        cairo_rotate(_cr, (c + r) * 0.7);
        cairo_rectangle(_cr, -6 * s, -2.5 * s, 12 * s, 5 * s);
        // The rectangle has already been placed on the path, so undoing the move and turn does not
        // shift it.
        cairo_restore(_cr);
        Fill(_cr, Rgb::Hex(COLOURS[k]));
      });
      break;
    case PatternKind::Leopard:
      Grid(_cr, 46 * s, true, [&](double x, double y, int c, int r) {
        double rot = ((c * 3 + r) % 4) * 0.8;
        cairo_save(_cr);
        cairo_translate(_cr, x, y);
        cairo_rotate(_cr, rot);
        cairo_new_sub_path(_cr);
        // An open ring of about 253 degrees, turned by cell so the gaps face different ways.
        cairo_arc(_cr, 0, 0, 10 * s, 0.3, PI * 1.5);
        cairo_restore(_cr);
      });
      cairo_save(_cr);
      cairo_set_line_width(_cr, 5 * s);
      cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
      SetColor(_cr, Ink);
      cairo_stroke(_cr);
      cairo_restore(_cr);
      break;
    case PatternKind::Notes:
      // Head, stem and flag overlap but wind the same way, so the single fill merges them.
      Grid(_cr, 66 * s, true, [&](double x, double y, int, int) {
        path::Ellipse(_cr, x, y + 8 * s, 8 * s, 6 * s);
        cairo_rectangle(_cr, x + 5 * s, y - 18 * s, 3.5 * s, 26 * s);
        cairo_rectangle(_cr, x + 5 * s, y - 18 * s, 12 * s, 4 * s);
      });
      Fill(_cr, Ink);
      break;
    case PatternKind::Bolts:
      Grid(_cr, 62 * s, true, [&](double x, double y, int, int) { path::Bolt(_cr, x, y, 26 * s); });
      Fill(_cr, Ink);
      break;
    case PatternKind::Shells:
      Grid(_cr, 64 * s, true, [&](double x, double y, int, int) { path::Shell(_cr, x, y, 24 * s); });
      Fill(_cr, Ink);
      break;
    case PatternKind::Knit:
      cairo_save(_cr);
      cairo_set_line_width(_cr, 3 * s);
      // The V ends where the next column's begins, so an unstaggered row reads as one continuous
      // line of stitches.
      Grid(_cr, 20 * s, false, [&](double x, double y, int, int) {
        cairo_move_to(_cr, x, y);
        cairo_line_to(_cr, x + 10 * s, y + 12 * s);
        cairo_line_to(_cr, x + 20 * s, y);
      });
      SetColor(_cr, Ink);
      cairo_stroke(_cr);
      cairo_restore(_cr);
      break;
  }
  // Restoring the context does not clear the path, so nothing is left here for the caller's next
  // drawing to pick up.
  cairo_new_path(_cr);
}

}  // namespace tools
