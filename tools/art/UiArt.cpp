// The UI sheets: buttons with pictures instead of words, panels at the sizes the panels use, the
// loading stripe, slider, toggle and drop-down parts, the prize wheel, particles and the cover's title.
//
// Index: glyphs (the white pictures on buttons) - button faces - panels and controls - wheel - cover -
// the job list.
#include <cmath>

#include "tools/art/FixedArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/Path.h"
#include "tools/art/Render.h"
#include "tools/art/Text.h"
#include "tools/art/UiKit.h"

namespace tools {

namespace {

constexpr double PI = 3.14159265358979;
Rgb H(const char* _h) { return Rgb::Hex(_h); }
// Opaque white; the last value is the alpha, as the 0.18 shades in the glyph helpers show.
const Rgb WHITE{1, 1, 1, 1};

// ---- Glyphs: drawn in a 100 x 100 box, white with a soft dark edge.

using Glyph = std::function<void(cairo_t*)>;

// Strokes one path twice: first 6 units wider in faint black, then at full width in white, which
// leaves 3 units of soft edge on each side. The callback should only add to the path, since colour
// and line width are set here after it returns.
void StrokeGlyph(cairo_t* _cr, const Glyph& _path, double _w) {
  cairo_new_path(_cr);
  _path(_cr);
  ui::GlyphStroke(_cr, _w + 6);
  SetColor(_cr, Rgb{0, 0, 0, 0.18});
  // Keeps the path for the white pass; a plain cairo_stroke would clear it and leave only the dark
  // edge.
  cairo_stroke_preserve(_cr);
  ui::GlyphStroke(_cr, _w);
  SetColor(_cr, WHITE);
  cairo_stroke(_cr);
}

// The dark line is centred on the outline, so the white fill hides its inner half and 3 units
// remain outside, the same edge as in StrokeGlyph. The final fill clears the path, so callers can
// go straight on with details in other colours.
void FillGlyph(cairo_t* _cr, const Glyph& _path) {
  cairo_new_path(_cr);
  _path(_cr);
  ui::GlyphStroke(_cr, 6);
  SetColor(_cr, Rgb{0, 0, 0, 0.18});
  cairo_stroke_preserve(_cr);
  SetColor(_cr, WHITE);
  cairo_fill(_cr);
}

void ArrowGlyph(cairo_t* _cr, bool _left) {
  StrokeGlyph(_cr, [&](cairo_t* cr) {
    // Mirrors the arrow about x = 50: for left the ends are at x = 68 and the tip at 32, for right
    // the ends are at 32 and the tip at 68.
    double d = _left ? 1 : -1;
    cairo_move_to(cr, 50 + 18 * d, 22);
    cairo_line_to(cr, 50 - 18 * d, 50);
    cairo_line_to(cr, 50 + 18 * d, 78);
  }, 16);
}

void BackGlyph(cairo_t* _cr) {
  StrokeGlyph(_cr, [](cairo_t* cr) {
    cairo_move_to(cr, 38, 24);
    cairo_line_to(cr, 20, 44);
    cairo_line_to(cr, 38, 64);
    cairo_move_to(cr, 22, 44);
    cairo_curve_to(cr, 60, 44, 82, 50, 80, 78);
  }, 13);
}

void ResetGlyph(cairo_t* _cr) {
  // Angles grow clockwise on screen because y points down. The arc runs from -54 to 243 degrees,
  // which leaves a gap at the top, and the arrowhead is filled afterwards over the arc's start
  // near (66, 29).
  StrokeGlyph(_cr, [](cairo_t* cr) { cairo_arc(cr, 50, 52, 28, -PI * 0.3, PI * 1.35); }, 12);
  FillGlyph(_cr, [](cairo_t* cr) { path::Polygon(cr, {{62, 14}, {86, 34}, {58, 44}}); });
}

void HintGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) {
    path::Circle(cr, 50, 42, 26);
    path::RoundRect(cr, 38, 60, 24, 20, 6);
  });
  // FillGlyph has left the path empty, so this circle is filled alone. It has to come after the
  // white bulb or it would be covered.
  SetColor(_cr, H("#FFD43B"));
  path::Circle(_cr, 50, 42, 14);
  cairo_fill(_cr);
  StrokeGlyph(_cr, [](cairo_t* cr) {
    cairo_move_to(cr, 40, 88);
    cairo_line_to(cr, 60, 88);
  }, 8);
}

void CameraGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) {
    path::RoundRect(cr, 14, 32, 72, 50, 12);
    path::RoundRect(cr, 36, 22, 28, 16, 5);
  });
  SetColor(_cr, H("#6A5ACD"));
  path::Circle(_cr, 50, 57, 16);
  cairo_fill(_cr);
  SetColor(_cr, WHITE);
  path::Circle(_cr, 45, 52, 5);
  cairo_fill(_cr);
}

void FlipGlyph(cairo_t* _cr) {
  StrokeGlyph(_cr, [](cairo_t* cr) {
    cairo_move_to(cr, 50, 16);
    cairo_line_to(cr, 50, 84);
  }, 6);
  FillGlyph(_cr, [](cairo_t* cr) {
    // The two triangles mirror each other about the line at x = 50: 42 pairs with 58 and 12 with
    // 88.
    path::Polygon(cr, {{42, 26}, {12, 74}, {42, 74}});
    path::Polygon(cr, {{58, 26}, {88, 74}, {58, 74}});
  });
}

void AlbumGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) { path::RoundRect(cr, 18, 18, 64, 66, 10); });
  SetColor(_cr, H("#7FD8FF"));
  cairo_rectangle(_cr, 28, 28, 44, 34);
  cairo_fill(_cr);
  SetColor(_cr, H("#51CF66"));
  // The hills share the bottom edge of the sky at y = 62. The white frame reaches down to 84,
  // which leaves a wide lower margin for the heart at y = 73.
  path::Polygon(_cr, {{28, 62}, {44, 44}, {56, 56}, {64, 48}, {72, 62}});
  cairo_fill(_cr);
  DrawMotif(_cr, Motif::Heart, 50, 73, 14, H("#FF6FAE"));
}

void ZoomGlyph(cairo_t* _cr, bool _in) {
  StrokeGlyph(_cr, [&](cairo_t* cr) {
    path::Circle(cr, 44, 44, 24);
    cairo_move_to(cr, 62, 62);
    cairo_line_to(cr, 82, 82);
    cairo_move_to(cr, 32, 44);
    cairo_line_to(cr, 56, 44);
    // The upright is added to the same path as the lens and the bar, so the soft edge of all parts
    // is drawn before any white. A separate StrokeGlyph call would lay its dark edge across the
    // finished white bar.
    if (_in) {
      cairo_move_to(cr, 44, 32);
      cairo_line_to(cr, 44, 56);
    }
  }, 10);
}

void CloseGlyph(cairo_t* _cr) {
  // Both bars go into one stroke, so the half-transparent edge is not darkened twice where they
  // cross.
  StrokeGlyph(_cr, [](cairo_t* cr) {
    cairo_move_to(cr, 28, 28);
    cairo_line_to(cr, 72, 72);
    cairo_move_to(cr, 72, 28);
    cairo_line_to(cr, 28, 72);
  }, 15);
}

void CheckGlyph(cairo_t* _cr) {
  StrokeGlyph(_cr, [](cairo_t* cr) {
    cairo_move_to(cr, 20, 52);
    cairo_line_to(cr, 42, 74);
    cairo_line_to(cr, 82, 28);
  }, 15);
}

void GearGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) {
    std::vector<Pt> pts;
    for (int i = 0; i < 16; ++i) {
      // Sixteen points, 22.5 degrees apart, alternate between radius 38 and 28, which makes eight
      // teeth. Point 0 lies at (88, 50), and point 1 falls back to about (76, 61).
      double a = i * PI / 8, r = i % 2 ? 28 : 38;
      pts.push_back({50 + std::cos(a) * r, 50 + std::sin(a) * r});
    }
    path::Smooth(cr, pts, 0.3);
  });
  SetColor(_cr, H("#8E63F0"));
  path::Circle(_cr, 50, 50, 12);
  cairo_fill(_cr);
}

void PlayGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) { path::Smooth(cr, {{32, 20}, {82, 50}, {32, 80}}, 0.25); });
}

void TrashGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) {
    path::Polygon(cr, {{26, 34}, {74, 34}, {68, 84}, {32, 84}});
    path::RoundRect(cr, 18, 22, 64, 10, 4);
    path::RoundRect(cr, 40, 14, 20, 10, 4);
  });
}

// The pencil is built upright round the origin with its point at (0, 42), then turned 45 degrees
// anticlockwise about the middle of the box, which puts the point near (80, 80) at the lower
// right. The save and restore keep the turn from reaching later drawing.
void PencilGlyph(cairo_t* _cr) {
  cairo_save(_cr);
  cairo_translate(_cr, 50, 50);
  cairo_rotate(_cr, -PI / 4);
  FillGlyph(_cr, [](cairo_t* cr) {
    path::RoundRect(cr, -12, -38, 24, 56, 4);
    path::Polygon(cr, {{-12, 22}, {12, 22}, {0, 42}});
  });
  cairo_restore(_cr);
}

void DownloadGlyph(cairo_t* _cr) {
  StrokeGlyph(_cr, [](cairo_t* cr) {
    cairo_move_to(cr, 50, 16);
    cairo_line_to(cr, 50, 60);
    cairo_move_to(cr, 30, 42);
    cairo_line_to(cr, 50, 62);
    cairo_line_to(cr, 70, 42);
    cairo_move_to(cr, 20, 66);
    cairo_line_to(cr, 20, 82);
    cairo_line_to(cr, 80, 82);
    cairo_line_to(cr, 80, 66);
  }, 11);
}

void RotateGlyph(cairo_t* _cr, bool _left) {
  cairo_save(_cr);
  if (!_left) {
    // Maps x to 100 - x, so the right-hand version is an exact mirror image: the arrowhead corner
    // at x = 10 lands at 90. The shift must come before the flip, or the glyph would land left of
    // the box.
    cairo_translate(_cr, 100, 0);
    cairo_scale(_cr, -1, 1);
  }
  // cairo_arc_negative lowers the end angle by a full turn until it is below the start, so this
  // runs from -27 over the top to -162 degrees. It ends near (27, 46), where the arrowhead is
  // placed.
  StrokeGlyph(_cr, [](cairo_t* cr) { cairo_arc_negative(cr, 52, 54, 26, -PI * 0.15, PI * 1.1); }, 11);
  FillGlyph(_cr, [](cairo_t* cr) { path::Polygon(cr, {{10, 40}, {40, 44}, {24, 16}}); });
  cairo_restore(_cr);
}

void StarGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) { path::SoftStar(cr, 50, 54, 40, 18, 5); });
}

void ShieldGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) { path::Smooth(cr, {{50, 14}, {82, 26}, {78, 58}, {50, 86}, {22, 58}, {18, 26}}, 0.5); });
  SetColor(_cr, H("#3CC98A"));
  // The tick is stroked by hand because StrokeGlyph would draw it white on the white shield.
  cairo_new_path(_cr);
  cairo_move_to(_cr, 34, 50);
  cairo_line_to(_cr, 46, 62);
  cairo_line_to(_cr, 68, 38);
  ui::GlyphStroke(_cr, 8);
  cairo_stroke(_cr);
}

void GridGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) {
    // The remainder gives the column and the quotient the row: i = 3 puts a tile at (54, 54).
    // Tiles of 28 at steps of 36 leave gaps of 8 and an equal margin of 18 all round.
    for (int i = 0; i < 4; ++i) path::RoundRect(cr, 18 + (i % 2) * 36, 18 + (i / 2) * 36, 28, 28, 7);
  });
}

void NoteGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) {
    path::Ellipse(cr, 32, 72, 14, 11);
    path::Ellipse(cr, 70, 64, 14, 11);
    path::Polygon(cr, {{40, 72}, {40, 22}, {84, 14}, {84, 64}, {78, 64}, {78, 28}, {46, 34}, {46, 72}});
  });
}

void SpeakerGlyph(cairo_t* _cr) {
  FillGlyph(_cr, [](cairo_t* cr) { path::Polygon(cr, {{16, 38}, {36, 38}, {58, 18}, {58, 82}, {36, 62}, {16, 62}}); });
  StrokeGlyph(_cr, [](cairo_t* cr) {
    cairo_arc(cr, 58, 50, 18, -PI / 4, PI / 4);
    // Without a new sub-path cairo would join the end of the inner sound wave to the start of the
    // outer one with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 58, 50, 32, -PI / 4, PI / 4);
  }, 7);
}

void WheelGlyph(cairo_t* _cr) {
  for (int k = 0; k < 6; ++k) {
    // The same six colours in the same order as in Wheel, so a change belongs in both places. The
    // first sector here starts at the right, though, while Wheel centres its first one at the top.
    static const char* C[] = {"#FF6FAE", "#FFD43B", "#4DD4C6", "#9B6BFF", "#FF9F5A", "#51CF66"};
    cairo_move_to(_cr, 50, 52);
    cairo_arc(_cr, 50, 52, 38, k * PI / 3, (k + 1) * PI / 3);
    cairo_close_path(_cr);
    SetColor(_cr, H(C[k]));
    cairo_fill(_cr);
  }
  // The ring goes over the outer edges of the sectors and the pointer over the ring, so this order
  // matters.
  StrokeGlyph(_cr, [](cairo_t* cr) { path::Circle(cr, 50, 52, 38); }, 6);
  FillGlyph(_cr, [](cairo_t* cr) { path::Polygon(cr, {{40, 4}, {60, 4}, {50, 22}}); });
}

// ---- Button faces

struct Face {
  Rgb Top, Bottom;
};
// The faces carry meaning across the buttons: RED is used for Close, Delete and No, and GREEN for
// the confirming ones such as OK, Yes and Save. The first colour is the upper one handed to the
// plate or card, the second the lower.
const Face PINK{H("#FF9CCB"), H("#FF4F9A")};
const Face PURPLE{H("#C4A8FF"), H("#7B4FE0")};
const Face GREEN{H("#8EF0B5"), H("#28B36B")};
const Face RED{H("#FF9C9C"), H("#E5484D")};
const Face YELLOW{H("#FFE27A"), H("#FFA41B")};
const Face TEAL{H("#93F0E6"), H("#1FB5A6")};
const Face BLUE{H("#9CD3FF"), H("#3D8BFD")};

// Only describes the button; drawing happens when the stored function is called. Both lambdas
// therefore capture by value, since the parameters are gone by then.
SpriteJob RoundButton(const std::string& _name, int _size, Face _face, Glyph _glyph) {
  return {_name, {}, [=] {
    return RenderPicture(_name, _size, _size, [=](cairo_t* cr) {
      double c = _size / 2.0;
      ui::Plate(cr, c, c - 3, c - 6, _face.Top, _face.Bottom, std::max(5.0, _size * 0.045));
      // Centres the glyph's 100-unit box on the plate at 0.6 of the button size. For 160 the shift
      // is (32, 29) and the scale 0.96, so the box is 96 pixels wide with its middle at (80, 77),
      // the plate's own centre. The transform is not undone, so anything added after the glyph
      // would be drawn in glyph units.
      cairo_translate(cr, c - _size * 0.3, c - 3 - _size * 0.3);
      cairo_scale(cr, _size * 0.006, _size * 0.006);
      _glyph(cr);
    });
  }};
}

SpriteJob WideButton(const std::string& _name, int _w, int _h, Face _face, Glyph _glyph) {
  return {_name, {}, [=] {
    return RenderPicture(_name, _w, _h, [=](cairo_t* cr) {
      // The corner radius is half the card's height, which rounds the ends into half circles.
      ui::Card(cr, 4, 4, _w - 8, _h - 8, (_h - 8) / 2.0, _face.Top, _face.Bottom, 8);
      double g = _h * 0.62;
      // Centres a square glyph of 0.62 of the height, 6 pixels above the middle of the picture.
      // For 320 x 140 it is 86.8 pixels wide and starts at (116.6, 20.6).
      cairo_translate(cr, _w / 2.0 - g / 2, (_h - 12) / 2.0 - g / 2);
      cairo_scale(cr, g / 100, g / 100);
      _glyph(cr);
    });
  }};
}

SpriteJob Picture(const std::string& _name, int _w, int _h, std::function<void(cairo_t*)> _draw) {
  return {_name, {}, [=] { return RenderPicture(_name, _w, _h, _draw); }};
}

// ---- Panels and controls

void PanelFace(cairo_t* _cr, double _w, double _h) {
  ui::Card(_cr, 6, 6, _w - 12, _h - 12, 64, H("#FFFFFF"), H("#FBEFFF"), 12);
  // A dotted inner border in the house pink.
  cairo_save(_cr);
  // The inset is 34 at the top and sides but 46 at the bottom: on the 700-high panel the border
  // runs from y = 34 to 654.
  path::RoundRect(_cr, 34, 34, _w - 68, _h - 80, 44);
  SetColor(_cr, H("#FFC1E0"));
  cairo_set_line_width(_cr, 6);
  // Round caps add 3 pixels to both ends of each 2-pixel dash, so it looks like a dot 8 long and 6
  // wide, with 10 pixels clear before the next.
  double dash[] = {2, 16};
  cairo_set_dash(_cr, dash, 2, 0);
  cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(_cr);
  // Also drops the dash pattern, which would otherwise break up any line drawn later on this
  // context.
  cairo_restore(_cr);
}

void Header(cairo_t* _cr, double _w, double _h) {
  // A ribbon banner with folded tails.
  for (int side : {-1, 1}) {
    // The side is -1 or 1, so side * -110 points inward on both ends. At width 700 the left tail
    // spans x = 10 to 120 with its notch at 40, and the right one 690 to 580 with its notch at
    // 660.
    double x = side < 0 ? 10 : _w - 10;
    Paint(_cr, [&](cairo_t* cr) {
      path::Polygon(cr, {{x, _h * 0.3}, {x + side * -110, _h * 0.3}, {x + side * -110, _h * 0.9}, {x, _h * 0.9}, {x + side * -30, _h * 0.6}});
    }, Look::Of(H("#E0407F")).Line(4));
  }
  // Drawn last so that it covers the inner ends of the tails; it starts at x = 70, so 60 pixels of
  // each tail stay visible.
  ui::Card(_cr, 70, 6, _w - 140, _h * 0.78, 30, H("#FF8CC0"), H("#FF4F9A"), 8);
}

void Stripe(cairo_t* _cr, double _w, double _h) {
  SetColor(_cr, H("#FF9CCB"));
  cairo_paint(_cr);
  // Diagonal bands that tile horizontally: the period divides the width.
  double period = _w / 8;
  SetColor(_cr, H("#FFD6EA"));
  // At 512 x 64 the period is 64: each band is 32 wide and leans 64 to the right at the top. Bands
  // start before the left edge because the one at x = -64 reaches 0 to 32 along the top. A shift
  // by the full width is exactly eight periods, so copies join without a seam.
  for (int i = -2; i < 10; ++i) {
    double x = i * period;
    path::Polygon(_cr, {{x, _h}, {x + period * 0.5, _h}, {x + period * 0.5 + _h, 0}, {x + _h, 0}});
  }
  cairo_fill(_cr);
}

// ---- Prize wheel: six sectors, each with a coin heap that grows with the prize; the amounts are the
// prize objects' names in the scene, placed over the sectors.

void Wheel(cairo_t* _cr, double _size) {
  // At size 800 the sectors have radius 388 and the rim 396, which leaves 4 pixels to the edge of
  // the picture.
  double c = _size / 2, r = c - 12;
  static const char* C[] = {"#FF6FAE", "#FFD43B", "#4DD4C6", "#9B6BFF", "#FF9F5A", "#51CF66"};
  path::Circle(_cr, c, c + 6, r + 8);
  SetColor(_cr, Rgb{0, 0, 0, 0.2});
  cairo_fill(_cr);
  path::Circle(_cr, c, c, r + 8);
  SetColor(_cr, H("#6A3FC8"));
  cairo_fill(_cr);
  for (int k = 0; k < 6; ++k) {
    // Sector k is centred on the upward direction turned by k x 60 degrees.
    double a0 = -PI / 2 - PI / 6 + k * PI / 3, a1 = a0 + PI / 3;
    cairo_move_to(_cr, c, c);
    cairo_arc(_cr, c, c, r, a0, a1);
    cairo_close_path(_cr);
    SetColor(_cr, H(C[k]));
    // The path is kept so that the same sector can be outlined in white.
    cairo_fill_preserve(_cr);
    SetColor(_cr, WHITE);
    cairo_set_line_width(_cr, 6);
    cairo_stroke(_cr);
    // The sector's middle direction: straight up for k = 0, then 60 degrees further clockwise for
    // each sector. The coins are lined up along it.
    double am = (a0 + a1) / 2;
    // Sectors 0 to 5 show 1, 2, 3, 1, 2 and 3 coins.
    int coins = 1 + k % 3;
    for (int j = 0; j < coins; ++j) {
      // The first coin lies farthest out at 0.62 of the radius, and the others step inward to 0.46
      // and 0.30.
      double d = r * (0.62 - j * 0.16);
      ui::Coin(_cr, c + std::cos(am) * d, c + std::sin(am) * d, r * 0.085, false);
    }
  }
  // Light bulbs round the rim.
  for (int k = 0; k < 24; ++k) {
    // Bulbs sit every 15 degrees and sector borders every 60, so each border meets a bulb with an
    // even number, which is white.
    double a = k * PI / 12;
    path::Circle(_cr, c + std::cos(a) * (r + 2), c + std::sin(a) * (r + 2), 7);
    SetColor(_cr, k % 2 ? H("#FFF3B0") : WHITE);
    cairo_fill(_cr);
  }
}

void Needle(cairo_t* _cr, double _w, double _h) {
  // The long tip is at the bottom, at (60, 160) in the 120 x 170 picture, so the needle points
  // down. The pin is painted after it to lie on top.
  Paint(_cr, [&](cairo_t* cr) { path::Smooth(cr, {{_w / 2, _h - 10}, {10, 50}, {_w / 2, 8}, {_w - 10, 50}}, 0.6); },
        Look::Of(H("#FF4F9A")).Line(5));
  Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, _w / 2, 50, 18); }, Look::Of(H("#FFFFFF")).Line(4));
}

// ---- Cover

void Title(cairo_t* _cr, double _w, double _h) {
  // Two lines in big rounded letters with a ribbon under them, sparkles around.
  text::Draw(_cr, "Dazzle", _w / 2, _h * 0.3, 170, H("#FF4F9A"), H("#FFFFFF"), 16);
  // The same word at the same place and size: this fill covers the letters of the first pass,
  // whose white outline still shows round them. Both passes need matching text, position and size,
  // or the letters drift out of their outline.
  text::Draw(_cr, "Dazzle", _w / 2, _h * 0.3, 170, H("#FF5FA2"), H("#B0206A"), 0);
  text::Draw(_cr, "Dress-Up", _w / 2, _h * 0.7, 150, H("#8E63F0"), H("#FFFFFF"), 16);
  text::Draw(_cr, "Dress-Up", _w / 2, _h * 0.7, 150, H("#9B6BFF"), H("#4A2A9A"), 0);
  DrawGlint(_cr, 70, 60, 60, H("#FFE066"));
  DrawGlint(_cr, _w - 80, _h * 0.45, 50, H("#FFFFFF"));
  DrawGlint(_cr, _w - 150, 40, 34, H("#FFE066"));
  DrawMotif(_cr, Motif::Star, 60, _h * 0.8, 56, H("#FFD43B"));
}

// ---- Small pictures

void ThumbFrame(cairo_t* _cr, double _s, bool _on) {
  Rgb rim = _on ? H("#FF4F9A") : H("#E4DAFF");
  path::RoundRect(_cr, 4, 4, _s - 8, _s - 8, 24);
  SetColor(_cr, _on ? H("#FFF0F7") : H("#FFFFFF"));
  cairo_fill_preserve(_cr);
  SetColor(_cr, rim);
  // The frame line is centred 4 pixels in from the edge, so the 8-pixel line of the selected state
  // just reaches the border of the picture. A thicker one would be cut off.
  cairo_set_line_width(_cr, _on ? 8 : 5);
  cairo_stroke(_cr);
  if (_on) {
    ui::Plate(_cr, _s - 22, 22, 17, H("#8EF0B5"), H("#28B36B"), 3);
    cairo_save(_cr);
    // Shrinks the tick's box to 24 pixels and starts it at (_s - 34, 10), so its middle falls on
    // the plate's centre at (_s - 22, 22).
    cairo_translate(_cr, _s - 34, 10);
    cairo_scale(_cr, 0.24, 0.24);
    CheckGlyph(_cr);
    cairo_restore(_cr);
  }
}

void LockBadge(cairo_t* _cr, double _w, double _h) {
  ui::Card(_cr, 2, 2, _w - 4, _h - 4, (_h - 4) / 2, H("#FFF3B0"), H("#FFC933"), 4);
}

void GrungeCamera(cairo_t* _cr, double _w, double _h) {
  // A camcorder viewfinder: corner brackets, a red recording dot, a battery and scratchy edges.
  Rgb ink = Rgb{1, 1, 1, 0.92};
  SetColor(_cr, ink);
  ui::GlyphStroke(_cr, 8);
  double m = 30, l = 70;
  for (int cx : {0, 1})
    for (int cy : {0, 1}) {
      // The flags choose the corner, and the signs below turn both arms inward. At 540 x 960 the
      // upper right bracket runs (510, 100), (510, 30), (440, 30). All four gather in one path and
      // are stroked together after the loops.
      double x = cx ? _w - m : m, y = cy ? _h - m : m;
      cairo_move_to(_cr, x, y + (cy ? -l : l));
      cairo_line_to(_cr, x, y);
      cairo_line_to(_cr, x + (cx ? -l : l), y);
    }
  cairo_stroke(_cr);
  SetColor(_cr, H("#FF3040"));
  path::Circle(_cr, 62, 72, 12);
  cairo_fill(_cr);
  // text::LoadFonts must have run before this job is drawn; the same holds for Title. The dot, the
  // text and the battery share the centre line y = 72.
  text::Draw(_cr, "REC", 112, 72, 30, ink, Rgb{0, 0, 0, 0.3}, 2);
  cairo_rectangle(_cr, _w - 110, 58, 56, 28);
  SetColor(_cr, ink);
  cairo_set_line_width(_cr, 4);
  cairo_stroke(_cr);
  cairo_rectangle(_cr, _w - 104, 64, 34, 16);
  cairo_fill(_cr);
  // Scratches and specks give the grunge.
  unsigned s = 77;
  for (int i = 0; i < 60; ++i) {
    // A small generator with a fixed start, so the specks fall in the same places on each bake.
    // Unsigned overflow wraps by definition. The lowest 8 bits are dropped because they repeat
    // quickly in generators of this kind.
    s = s * 1664525u + 1013904223u;
    double x = (s >> 8) % unsigned(_w);
    s = s * 1664525u + 1013904223u;
    double y = (s >> 8) % unsigned(_h);
    // Keeps only specks within 90 pixels of the sides or 120 of the top and bottom, so the middle
    // stays clear and fewer than 60 may be drawn. Both numbers are taken before the test, so
    // changing these limits does not move the other specks.
    bool edge = x < 90 || x > _w - 90 || y < 120 || y > _h - 120;
    if (!edge) continue;
    SetColor(_cr, Rgb{1, 1, 1, 0.35});
    path::Circle(_cr, x, y, 1.5 + (i % 3));
    cairo_fill(_cr);
  }
  // Darkens the rim and leaves the middle clear. At 540 x 960 the shade starts 288 pixels from the
  // centre and would be full at 595. The middle of each side, 270 away, stays untouched, while a
  // corner, about 551 away, gets roughly 0.47 of the possible 0.55 alpha.
  cairo_pattern_t* g = cairo_pattern_create_radial(_w / 2, _h / 2, _h * 0.3, _w / 2, _h / 2, _h * 0.62);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0, 0.1, 0.55);
  cairo_rectangle(_cr, 0, 0, _w, _h);
  cairo_set_source(_cr, g);
  cairo_fill(_cr);
  // The context holds its own reference to the pattern, so this only gives up the one from the
  // create call.
  cairo_pattern_destroy(g);
}

}  // namespace

// Fills all three lists on each call and returns one of them. This is cheap, because the entries
// only describe pictures and nothing is drawn here. To move a picture to another sheet, push it to
// another list.
std::vector<SpriteJob> UiJobs(int _sheet) {
  std::vector<SpriteJob> j, panels, big;
  // Wraps a plain function as a Glyph. Glyphs with an extra flag, such as ArrowGlyph, do not fit
  // this pointer type and are passed as lambdas that fix the flag.
  auto glyph = [](void (*_fn)(cairo_t*)) { return Glyph(_fn); };
  // Round buttons, 160 across unless noted.
  j.push_back(RoundButton("Button Back", 160, PURPLE, glyph(BackGlyph)));
  j.push_back(RoundButton("Button Next", 160, GREEN, [](cairo_t* cr) { ArrowGlyph(cr, false); }));
  j.push_back(RoundButton("Button Reset", 160, YELLOW, glyph(ResetGlyph)));
  j.push_back(RoundButton("Button Hint", 160, BLUE, glyph(HintGlyph)));
  j.push_back(RoundButton("Button Photo", 160, PINK, glyph(CameraGlyph)));
  j.push_back(RoundButton("Button Flip", 160, TEAL, glyph(FlipGlyph)));
  j.push_back(RoundButton("Button Album", 160, PINK, glyph(AlbumGlyph)));
  j.push_back(RoundButton("Button Zoom In", 140, TEAL, [](cairo_t* cr) { ZoomGlyph(cr, true); }));
  j.push_back(RoundButton("Button Zoom Out", 140, TEAL, [](cairo_t* cr) { ZoomGlyph(cr, false); }));
  j.push_back(RoundButton("Button Pause", 160, PURPLE, glyph(GearGlyph)));
  j.push_back(RoundButton("Button Close", 120, RED, glyph(CloseGlyph)));
  j.push_back(RoundButton("Button Delete", 140, RED, glyph(TrashGlyph)));
  j.push_back(RoundButton("Button Edit", 140, BLUE, glyph(PencilGlyph)));
  j.push_back(RoundButton("Button Gallery", 140, GREEN, glyph(DownloadGlyph)));
  j.push_back(RoundButton("Button Save", 160, GREEN, glyph(CheckGlyph)));
  j.push_back(RoundButton("Button Rotate Left", 140, PURPLE, [](cairo_t* cr) { RotateGlyph(cr, true); }));
  j.push_back(RoundButton("Button Rotate Right", 140, PURPLE, [](cairo_t* cr) { RotateGlyph(cr, false); }));
  j.push_back(RoundButton("Button Rate", 160, YELLOW, glyph(StarGlyph)));
  j.push_back(RoundButton("Button Privacy", 140, TEAL, glyph(ShieldGlyph)));
  j.push_back(RoundButton("Button More Games", 140, BLUE, glyph(GridGlyph)));
  j.push_back(RoundButton("Button Wheel", 220, YELLOW, glyph(WheelGlyph)));
  j.push_back(RoundButton("Button Arrow Left", 120, PINK, [](cairo_t* cr) { ArrowGlyph(cr, true); }));
  j.push_back(RoundButton("Button Arrow Right", 120, PINK, [](cairo_t* cr) { ArrowGlyph(cr, false); }));
  // The scale fits the 100-unit glyph box into the 96-pixel picture.
  j.push_back(Picture("Icon Music", 96, 96, [](cairo_t* cr) { cairo_scale(cr, 0.96, 0.96); NoteGlyph(cr); }));
  j.push_back(Picture("Icon Sound", 96, 96, [](cairo_t* cr) { cairo_scale(cr, 0.96, 0.96); SpeakerGlyph(cr); }));
  // Wide buttons.
  j.push_back(WideButton("Button OK", 320, 140, GREEN, glyph(CheckGlyph)));
  j.push_back(WideButton("Button Yes", 280, 140, GREEN, glyph(CheckGlyph)));
  j.push_back(WideButton("Button No", 280, 140, RED, glyph(CloseGlyph)));
  j.push_back(WideButton("Button Play", 420, 200, PINK, glyph(PlayGlyph)));
  j.push_back(WideButton("Button Spin", 320, 140, YELLOW, glyph(ResetGlyph)));
  // Panels and controls.
  panels.push_back(Picture("Panel Small", 900, 700, [](cairo_t* cr) { PanelFace(cr, 900, 700); }));
  panels.push_back(Picture("Panel Large", 900, 1100, [](cairo_t* cr) { PanelFace(cr, 900, 1100); }));
  panels.push_back(Picture("Panel Header", 700, 150, [](cairo_t* cr) { Header(cr, 700, 150); }));
  panels.push_back(Picture("Loading Stripe", 512, 64, [](cairo_t* cr) { Stripe(cr, 512, 64); }));
  panels.push_back(Picture("Loading Frame", 600, 96, [](cairo_t* cr) {
    path::RoundRect(cr, 4, 4, 592, 88, 44);
    SetColor(cr, H("#FFFFFF"));
    cairo_fill_preserve(cr);
    SetColor(cr, H("#FF4F9A"));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  }));
  j.push_back(Picture("Slider Track", 600, 44, [](cairo_t* cr) {
    path::RoundRect(cr, 2, 2, 596, 40, 20);
    SetColor(cr, H("#E9E1FF"));
    cairo_fill_preserve(cr);
    SetColor(cr, H("#B9A6F0"));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }));
  // Uses the same rectangle and radius as the track, so the two pictures line up when laid over
  // each other.
  j.push_back(Picture("Slider Fill", 600, 44, [](cairo_t* cr) { ui::Card(cr, 2, 2, 596, 40, 20, H("#FF9CCB"), H("#FF4F9A"), 3); }));
  j.push_back(Picture("Slider Handle", 96, 96, [](cairo_t* cr) { ui::Plate(cr, 48, 46, 42, H("#FFFFFF"), H("#F3E8FF"), 5); }));
  j.push_back(Picture("Toggle Box", 120, 120, [](cairo_t* cr) {
    path::RoundRect(cr, 10, 10, 100, 100, 26);
    SetColor(cr, H("#FFFFFF"));
    cairo_fill_preserve(cr);
    SetColor(cr, H("#B9A6F0"));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
  }));
  j.push_back(Picture("Toggle Check", 120, 120, [](cairo_t* cr) {
    ui::Plate(cr, 60, 58, 50, H("#8EF0B5"), H("#28B36B"), 5);
    cairo_translate(cr, 22, 18);
    cairo_scale(cr, 0.76, 0.76);
    CheckGlyph(cr);
  }));
  j.push_back(Picture("Radio Off", 96, 96, [](cairo_t* cr) {
    path::Circle(cr, 48, 48, 40);
    SetColor(cr, H("#FFFFFF"));
    cairo_fill_preserve(cr);
    SetColor(cr, H("#B9A6F0"));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }));
  // The ring matches Radio Off in size and width; keep the two equal so that the button does not
  // jump when its state changes.
  j.push_back(Picture("Radio On", 96, 96, [](cairo_t* cr) {
    path::Circle(cr, 48, 48, 40);
    SetColor(cr, H("#FFFFFF"));
    cairo_fill_preserve(cr);
    SetColor(cr, H("#FF4F9A"));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    ui::Plate(cr, 48, 47, 24, H("#FF9CCB"), H("#FF4F9A"), 3);
  }));
  j.push_back(Picture("Dropdown", 520, 110, [](cairo_t* cr) { ui::Card(cr, 4, 4, 512, 102, 30, H("#FFFFFF"), H("#F3ECFF"), 6); }));
  j.push_back(Picture("Dropdown Arrow", 64, 64, [](cairo_t* cr) {
    SetColor(cr, H("#8E63F0"));
    path::Smooth(cr, {{12, 20}, {52, 20}, {32, 48}}, 0.3);
    cairo_fill(cr);
  }));
  j.push_back(Picture("Dropdown Item", 500, 90, [](cairo_t* cr) {
    path::RoundRect(cr, 2, 2, 496, 86, 20);
    SetColor(cr, H("#FFFFFF"));
    cairo_fill(cr);
  }));
  j.push_back(Picture("Dropdown Item Selected", 500, 90, [](cairo_t* cr) {
    path::RoundRect(cr, 2, 2, 496, 86, 20);
    SetColor(cr, H("#FFE3F1"));
    cairo_fill(cr);
  }));
  // Prize wheel.
  big.push_back(Picture("Wheel", 800, 800, [](cairo_t* cr) { Wheel(cr, 800); }));
  big.push_back(Picture("Wheel Needle", 120, 170, [](cairo_t* cr) { Needle(cr, 120, 170); }));
  big.push_back(Picture("Wheel Hub", 170, 170, [](cairo_t* cr) {
    ui::Plate(cr, 85, 83, 72, H("#FFE27A"), H("#FFA41B"), 7);
    DrawMotif(cr, Motif::Star, 85, 80, 80, H("#FFFFFF"));
  }));
  // Particles and coins.
  j.push_back(Picture("Sparkle", 64, 64, [](cairo_t* cr) {
    // The glow fades to nothing at radius 30, inside the 32 to the nearest edge. Cairo extends the
    // last, transparent stop outward, so painting the whole surface leaves no visible square.
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 32, 0, 32, 32, 30);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    DrawGlint(cr, 32, 32, 60, H("#FFFFFF"));
  }));
  j.push_back(Picture("Heart Particle", 64, 64, [](cairo_t* cr) { DrawMotif(cr, Motif::Heart, 32, 33, 52, H("#FF6FAE")); }));
  j.push_back(Picture("Star Particle", 64, 64, [](cairo_t* cr) { DrawMotif(cr, Motif::Star, 32, 33, 54, H("#FFD43B")); }));
  j.push_back(Picture("Coin", 128, 128, [](cairo_t* cr) { ui::Coin(cr, 64, 62, 56, false); }));
  j.push_back(Picture("Coins Display", 240, 96, [](cairo_t* cr) {
    ui::Card(cr, 4, 4, 232, 88, 44, H("#FFF7D6"), H("#FFE27A"), 5);
    ui::Coin(cr, 50, 44, 32, false);
  }));
  // Cover.
  big.push_back(Picture("Title", 960, 460, [](cairo_t* cr) { Title(cr, 960, 460); }));
  big.push_back(Picture("Cover Head", 440, 460, [](cairo_t* cr) { ui::Portrait(cr, 220, 236, 430, 3); }));
  big.push_back(Picture("Title Heart", 160, 150, [](cairo_t* cr) { DrawMotif(cr, Motif::Heart, 80, 76, 140, H("#FF4F7B")); }));
  // Pickers and badges.
  j.push_back(Picture("Thumb Frame", 120, 120, [](cairo_t* cr) { ThumbFrame(cr, 120, false); }));
  j.push_back(Picture("Thumb Frame On", 120, 120, [](cairo_t* cr) { ThumbFrame(cr, 120, true); }));
  j.push_back(Picture("Lock Badge", 110, 50, [](cairo_t* cr) { LockBadge(cr, 110, 50); }));
  panels.push_back(Picture("Picker Bar", 1040, 180, [](cairo_t* cr) { ui::Card(cr, 4, 4, 1032, 172, 60, H("#FFFFFF"), H("#F6EEFF"), 6); }));
  j.push_back(Picture("Play Badge", 120, 120, [](cairo_t* cr) {
    ui::Plate(cr, 60, 58, 52, H("#8EF0B5"), H("#28B36B"), 5);
    cairo_translate(cr, 26, 22);
    cairo_scale(cr, 0.7, 0.7);
    PlayGlyph(cr);
  }));
  j.push_back(Picture("Padlock", 100, 120, [](cairo_t* cr) { ui::Padlock(cr, 50, 64, 96); }));
  j.push_back(Picture("Saved Badge", 220, 220, [](cairo_t* cr) {
    ui::Plate(cr, 110, 106, 100, H("#8EF0B5"), H("#28B36B"), 8);
    // A 140-pixel tick box starting at (40, 36) has its middle at (110, 106), the centre of the
    // plate.
    cairo_translate(cr, 40, 36);
    cairo_scale(cr, 1.4, 1.4);
    CheckGlyph(cr);
  }));
  j.push_back(Picture("Tutorial Hand", 160, 180, [](cairo_t* cr) {
    Look skin = Look::Of(H("#F2C29B")).Line(5);
    Paint(cr, [](cairo_t* c) {
      path::RoundRect(c, 58, 10, 40, 110, 20);
      path::RoundRect(c, 30, 80, 110, 90, 40);
    }, skin);
  }));
  j.push_back(Picture("Age Cake", 200, 200, [](cairo_t* cr) {
    Paint(cr, [](cairo_t* c) { path::RoundRect(c, 30, 100, 140, 80, 18); }, Look::Of(H("#FF9CCB")));
    Paint(cr, [](cairo_t* c) { path::RoundRect(c, 30, 96, 140, 26, 12); }, Look::Of(H("#FFFFFF")));
    for (int k = 0; k < 3; ++k) {
      // Candles stand at x = 64, 96 and 128, with each flame 5 further right, over the candle's
      // middle. They are painted after the icing and overlap its top by 2 pixels, so no gap shows.
      Paint(cr, [&](cairo_t* c) { path::RoundRect(c, 64 + k * 32.0, 54, 10, 44, 4); }, Look::Of(H("#7FD8FF")).Line(3));
      Paint(cr, [&](cairo_t* c) { path::Drop(c, 69 + k * 32.0, 42, 8); }, Look::Of(H("#FFB020")).Line(2));
    }
  }));
  j.push_back(Picture("Shield", 200, 200, [](cairo_t* cr) {
    cairo_scale(cr, 2, 2);
    cairo_translate(cr, 0, 0);
    // A slightly larger shield than the one in ShieldGlyph, 14 to 86 wide against 18 to 82, so a
    // teal border shows round the white one drawn over it.
    Paint(cr, [](cairo_t* c) { path::Smooth(c, {{50, 8}, {86, 22}, {82, 58}, {50, 92}, {18, 58}, {14, 22}}, 0.5); }, Look::Of(H("#3CC9C0")).Line(3));
    ShieldGlyph(cr);
  }));
  big.push_back(Picture("Grunge Camera", 540, 960, [](cairo_t* cr) { GrungeCamera(cr, 540, 960); }));
  // Sheet 0 holds the buttons and small parts, sheet 1 the panels, and any other number gives the
  // big pictures.
  return _sheet == 0 ? j : _sheet == 1 ? panels : big;
}

}  // namespace tools
