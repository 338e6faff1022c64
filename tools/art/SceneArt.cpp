// Scene backgrounds and the six end-screen backdrops, one per event. They are shown stretched over the
// screen, so they are soft pictures: gradients, big shapes and a few motifs, no fine lines.
#include <cmath>

#include "tools/art/FixedArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/Path.h"
#include "tools/art/Render.h"
#include "tools/art/Theme.h"
#include "tools/art/items/MakeupKit.h"

namespace tools {

namespace {

Rgb H(const char* _h) { return Rgb::Hex(_h); }

// Uses opaque colour stops and ignores the alpha of both colours. Each scene calls it first, as it
// covers the whole picture.
void Sky(cairo_t* _cr, double _w, double _h, const Rgb& _top, const Rgb& _bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, _h);
  cairo_pattern_add_color_stop_rgb(g, 0, _top.r, _top.g, _top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, _bottom.r, _bottom.g, _bottom.b);
  cairo_rectangle(_cr, 0, 0, _w, _h);
  cairo_set_source(_cr, g);
  cairo_fill(_cr);
  cairo_pattern_destroy(g);
}

// A linear congruential generator that advances the caller's state and relies on unsigned
// wrap-around. The low 8 bits are dropped because they repeat after short cycles in such a
// generator. The same seed gives the same sequence, so pictures come out alike on every run.
unsigned Step(unsigned& _s) {
  _s = _s * 1664525u + 1013904223u;
  return _s >> 8;
}

// Draws _n motifs at pseudo-random places from (0, 0) up to _w by _h; to fill another band,
// callers translate the context first. _w and _h must be at least 1, as they become the divisors
// of a remainder. _seed is a copy, so two calls with the same seed and area would put their motifs
// on the same spots.
void Scatter(cairo_t* _cr, double _w, double _h, Motif _m, int _n, double _size, const Rgb& _c, unsigned _seed) {
  for (int i = 0; i < _n; ++i) {
    double x = Step(_seed) % unsigned(_w), y = Step(_seed) % unsigned(_h);
    // The factor runs from 0.6 to 1.425, so a _size of 90 gives motifs from 54 to about 128.
    DrawMotif(_cr, _m, x, y, _size * (0.6 + (Step(_seed) % 100) / 120.0), _c);
  }
}

void Floor(cairo_t* _cr, double _w, double _h, double _y, const Rgb& _c) {
  // The side and bottom points lie 40 pixels outside the picture, which keeps the rounded corners
  // of the smoothed shape out of sight. The middle point is 20 higher, giving a low hill.
  path::Smooth(_cr, {{-40, _y}, {_w * 0.5, _y - 20}, {_w + 40, _y}, {_w + 40, _h + 40}, {-40, _h + 40}}, 0.5);
  SetColor(_cr, _c);
  cairo_fill(_cr);
}

// ---- The six events

void Birthday(cairo_t* _cr, double _w, double _h) {
  Sky(_cr, _w, _h, H("#FFD6EA"), H("#FFF3C4"));
  // Bunting across the top.
  static const char* FLAGS[] = {"#FF6FAE", "#FFD43B", "#4DD4C6", "#9B6BFF"};
  for (int i = 0; i < 9; ++i) {
    double x = i * _w / 8;
    // The right corner uses the phase i * 0.8 + 0.8, which is the left corner's phase on the next
    // flag, so neighbouring flags hang at matching heights.
    path::Polygon(_cr, {{x - 28, 80 + std::sin(i * 0.8) * 6}, {x + 28, 80 + std::sin(i * 0.8 + 0.8) * 6}, {x, 140}});
    SetColor(_cr, H(FLAGS[i % 4]));
    cairo_fill(_cr);
  }
  // The two balloon colours use different seeds so that they do not share positions, and 0.6 of
  // the height keeps them in the sky.
  Scatter(_cr, _w, _h * 0.6, Motif::Balloon, 9, 90, H("#FF6FAE"), 11);
  Scatter(_cr, _w, _h * 0.6, Motif::Balloon, 6, 80, H("#4DD4C6"), 23);
  Floor(_cr, _w, _h, _h * 0.78, H("#FFB3D1"));
  // A birthday cake: two tiers, icing drips, candles.
  double cx = _w * 0.76, base = _h * 0.9;
  // The cake is painted from the plate upwards, each part overlapping the one below. The lower
  // tier starts at base - 90 and the upper one ends at base - 84, so they share 6 pixels; the
  // candles sink 2 pixels into the upper tier.
  Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, cx, base + 8, 110, 22); }, Look::Of(H("#FFFFFF")));
  Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, cx - 90, base - 90, 180, 96, 18); }, Look::Of(H("#FF8FB8")));
  Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, cx - 62, base - 160, 124, 76, 16); }, Look::Of(H("#FFD6EA")));
  for (int k = 0; k < 3; ++k) {
    double x = cx - 36 + k * 36;
    Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, x - 6, base - 210, 12, 52, 5); }, Look::Of(H(k == 1 ? "#4DD4C6" : "#FFD43B")).Line(3));
    Paint(_cr, [&](cairo_t* cr) { path::Drop(cr, x, base - 222, 9); }, Look::Of(H("#FF9F1C")).Line(2));
  }
  for (int k = 0; k < 6; ++k) DrawMotif(_cr, Motif::Star, cx - 75 + k * 30, base - 40, 18, H("#FFFFFF"));
}

void Beach(cairo_t* _cr, double _w, double _h) {
  Sky(_cr, _w, _h, H("#6FD3FF"), H("#D6F6FF"));
  DrawMotif(_cr, Motif::Sun, _w * 0.78, _h * 0.12, 170, H("#FFD43B"));
  for (int k = 0; k < 3; ++k) {
    Paint(_cr, [&](cairo_t* cr) { path::Cloud(cr, 120 + k * 170.0, 120 + (k % 2) * 60.0, 150, 70); }, Look::Of(H("#FFFFFF")).NoOutline());
  }
  // Sea with waves, then sand.
  cairo_rectangle(_cr, 0, _h * 0.55, _w, _h * 0.2);
  SetColor(_cr, H("#19C3C9"));
  cairo_fill(_cr);
  // The wave pattern is given no area of its own, so the clip confines it to the sea. The band
  // runs down to 0.75 of the height, below the sand's edge at 0.72, so no sky shows between them.
  cairo_save(_cr);
  cairo_rectangle(_cr, 0, _h * 0.55, _w, _h * 0.2);
  cairo_clip(_cr);
  Pattern{PatternKind::Waves, H("#B8FAFB"), {}, 1.4}.Draw(_cr);
  cairo_restore(_cr);
  Floor(_cr, _w, _h, _h * 0.72, H("#FFE3A3"));
  cairo_save(_cr);
  // Scatter starts at y 0, so the shift places the shells and starfish between 0.78 and 0.98 of
  // the height, on the sand.
  cairo_translate(_cr, 0, _h * 0.78);
  Scatter(_cr, _w, _h * 0.2, Motif::Shell, 6, 46, H("#FF9F8A"), 9);
  Scatter(_cr, _w, _h * 0.2, Motif::Star, 3, 50, H("#FF7F6B"), 13);
  cairo_restore(_cr);
}

void Ball(cairo_t* _cr, double _w, double _h) {
  Sky(_cr, _w, _h, H("#4B3AA8"), H("#C9B8FF"));
  // Columns and curtains.
  for (int side : {-1, 1}) {
    double x = side < 0 ? 0 : _w;
    Paint(_cr, [&](cairo_t* cr) {
      // Multiplying by side mirrors one curtain outline: its first inner point is at 170 on the
      // left and at _w - 170 on the right.
      path::Smooth(cr, {{x, 0}, {x - side * 170, 0}, {x - side * 120, _h * 0.3}, {x - side * 60, _h * 0.7}, {x - side * 90, _h}, {x, _h}}, 0.6);
    }, Look::Of(H("#C2185B")).Line(5));
  }
  // A chandelier.
  Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, _w / 2, 170, 140, 40); }, Look::Of(H("#F2C94C")));
  // Seven gems hang in a shallow arc, lowest in the middle: y is 220 at k = 0 and 202 at k = 3 or
  // -3.
  for (int k = -3; k <= 3; ++k) DrawMotif(_cr, Motif::Gem, _w / 2 + k * 38, 220 + std::abs(k) * -6, 34, H("#E0F2FF"));
  Scatter(_cr, _w, _h * 0.6, Motif::Star, 14, 26, H("#FFF3B0"), 3);
  // A checkered marble floor.
  cairo_save(_cr);
  // The outline is built here instead of through Floor because it must serve as a clip for the
  // checker pattern, while Floor fills its path and uses it up.
  path::Smooth(_cr, {{-40, _h * 0.76}, {_w * 0.5, _h * 0.74}, {_w + 40, _h * 0.76}, {_w + 40, _h + 40}, {-40, _h + 40}}, 0.5);
  cairo_clip(_cr);
  SetColor(_cr, H("#F4EEFF"));
  cairo_paint(_cr);
  Pattern{PatternKind::Checker, H("#D8CCF5"), {}, 2.2}.Draw(_cr);
  cairo_restore(_cr);
}

void Snow(cairo_t* _cr, double _w, double _h) {
  Sky(_cr, _w, _h, H("#8FCBFF"), H("#EAF6FF"));
  // Mountains with snow caps.
  for (int k = 0; k < 3; ++k) {
    // The outer two peaks rise to 0.28 of the height and the middle one to 0.36. The cap uses the
    // same top, so its tip meets the mountain's.
    double x = k * _w * 0.45 - 40, top = _h * (0.28 + (k % 2) * 0.08);
    Paint(_cr, [&](cairo_t* cr) { path::Polygon(cr, {{x - 200, _h * 0.7}, {x + 120, top}, {x + 440, _h * 0.7}}); }, Look::Of(H("#7DA7D9")).NoOutline());
    Paint(_cr, [&](cairo_t* cr) { path::Polygon(cr, {{x + 50, top + 90}, {x + 120, top}, {x + 190, top + 90}, {x + 150, top + 70}, {x + 120, top + 100}, {x + 90, top + 70}}); },
          Look::Of(H("#FFFFFF")).NoOutline());
  }
  // Pines.
  for (int k = 0; k < 5; ++k) {
    // The trees stand on the line where Floor begins. They are painted before it, so the snow's
    // raised middle covers their feet.
    double x = 40 + k * 120, y = _h * 0.72;
    Paint(_cr, [&](cairo_t* cr) { path::Polygon(cr, {{x, y - 170}, {x - 55, y}, {x + 55, y}}); }, Look::Of(H("#2E8B57")));
  }
  Floor(_cr, _w, _h, _h * 0.72, H("#FFFFFF"));
  // Snowflakes come last and use the full height, so they fall in front of the mountains, trees
  // and ground.
  Scatter(_cr, _w, _h, Motif::Snowflake, 30, 26, H("#FFFFFF"), 7);
}

void Garden(cairo_t* _cr, double _w, double _h) {
  Sky(_cr, _w, _h, H("#9BE7FF"), H("#F1FFE6"));
  for (int k = 0; k < 2; ++k)
    Paint(_cr, [&](cairo_t* cr) { path::Cloud(cr, 140 + k * 280.0, 110 + k * 50.0, 170, 80); }, Look::Of(H("#FFFFFF")).NoOutline());
  // Trees.
  for (int side : {-1, 1}) {
    double x = side < 0 ? 80 : _w - 80;
    // The trunk runs to 0.7 of the height, past the grass edge at 0.68, so the lawn painted later
    // hides its foot.
    Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, x - 22, _h * 0.4, 44, _h * 0.3, 12); }, Look::Of(H("#A0522D")));
    Paint(_cr, [&](cairo_t* cr) {
      path::Circle(cr, x, _h * 0.36, 110);
      // The smaller part of the crown leans towards the middle: x is 150 for the left tree and _w
      // - 150 for the right.
      path::Circle(cr, x - side * 70, _h * 0.42, 80);
    }, Look::Of(H("#6CC24A")));
  }
  Floor(_cr, _w, _h, _h * 0.68, H("#8BD26A"));
  // The picnic blanket in red gingham.
  cairo_save(_cr);
  // The blanket is 0.76 of the width at its far edge and 0.96 at its near edge, which makes it
  // look laid on the ground. The clip then gives the gingham this shape.
  path::Polygon(_cr, {{_w * 0.12, _h * 0.82}, {_w * 0.88, _h * 0.82}, {_w * 0.98, _h * 0.97}, {_w * 0.02, _h * 0.97}});
  cairo_clip(_cr);
  SetColor(_cr, H("#FFFFFF"));
  cairo_paint(_cr);
  Pattern{PatternKind::Gingham, H("#FF5A5F"), {}, 2}.Draw(_cr);
  cairo_restore(_cr);
  cairo_save(_cr);
  // Puts the flowers between 0.66 and 0.8 of the height, just above the blanket's far edge at
  // 0.82.
  cairo_translate(_cr, 0, _h * 0.66);
  Scatter(_cr, _w, _h * 0.14, Motif::Flower, 10, 40, H("#FFEB3B"), 17);
  Scatter(_cr, _w, _h * 0.14, Motif::Flower, 8, 40, H("#FF8FB8"), 29);
  cairo_restore(_cr);
  Scatter(_cr, _w, _h * 0.5, Motif::Butterfly, 4, 60, H("#B39DDB"), 31);
}

void Concert(cairo_t* _cr, double _w, double _h) {
  Sky(_cr, _w, _h, H("#1A1033"), H("#4A1F6E"));
  // Spotlight beams.
  static const char* BEAMS[] = {"#FF3D9A", "#7B2FF7", "#FFD400", "#00E5FF"};
  for (int k = 0; k < 4; ++k) {
    double x = _w * (0.1 + k * 0.27);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x, _h * 0.8);
    Rgb c = H(BEAMS[k]);
    // The beam fades to zero at 0.8 of the height, where its polygon ends and the stage begins, so
    // no hard lower edge shows.
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    // Each beam leans further left than the one before. The lower corners are at x - 120 and x +
    // 120 for k = 0, but at x - 240 and x - 60 for k = 3.
    path::Polygon(_cr, {{x - 12, 0}, {x + 12, 0}, {x + 120 - k * 60, _h * 0.8}, {x - 120 - k * 40, _h * 0.8}});
    cairo_set_source(_cr, g);
    cairo_fill(_cr);
    cairo_pattern_destroy(g);
  }
  Scatter(_cr, _w, _h * 0.6, Motif::Star, 16, 22, H("#FFFFFF"), 41);
  Scatter(_cr, _w, _h * 0.6, Motif::Note, 6, 44, H("#FF3D9A"), 43);
  // The stage with speakers.
  Floor(_cr, _w, _h, _h * 0.8, H("#2B2B35"));
  for (int side : {-1, 1}) {
    // x is the left edge of a box 100 wide, so 30 and _w - 130 leave the same 30 pixel margin on
    // both sides.
    double x = side < 0 ? 30 : _w - 130;
    Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, x, _h * 0.62, 100, 150, 10); }, Look::Of(H("#24232B")));
    for (int k = 0; k < 2; ++k)
      Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, x + 50, _h * 0.66 + k * 70.0, 26 - k * 6.0); }, Look::Of(H("#55556A")));
  }
}

// ---- Scene backgrounds

void Backdrop(cairo_t* _cr, double _w, double _h, const Rgb& _top, const Rgb& _bottom, Motif _m, const Rgb& _ink, unsigned _seed) {
  Sky(_cr, _w, _h, _top, _bottom);
  // Big soft circles and a sprinkle of motifs: friendly, busy enough, never in the way.
  unsigned s = _seed;
  for (int i = 0; i < 7; ++i) {
    // Position and radius take successive values from the generator, so changing their order would
    // change every backdrop. Radii run from 60 to 169.
    double x = Step(s) % unsigned(_w), y = Step(s) % unsigned(_h), r = 60 + Step(s) % 110;
    makeup::SoftSpot(_cr, x, y, r, r, Rgb{1, 1, 1, 1}, 0.35);
  }
  // Derives another seed so that the motifs do not start from the same numbers as the circles: 1
  // becomes 4 and 6 becomes 19.
  Scatter(_cr, _w, _h, _m, 16, 34, _ink.WithAlpha(0.5), _seed * 3 + 1);
}

void Room(cairo_t* _cr, double _w, double _h, const Rgb& _wall, const Rgb& _floor, bool _mirror) {
  Sky(_cr, _w, _h, _wall.Lighter(0.2), _wall);
  Pattern{PatternKind::Stripes, _wall.Lighter(0.35), {}, 2.4}.Draw(_cr);
  Floor(_cr, _w, _h, _h * 0.8, _floor);
  if (_mirror) {
    Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, _w / 2, _h * 0.36, 170, 230); }, Look::Of(H("#F2C94C")).Line(5));
    // The glass is 22 pixels narrower and 24 shorter in radius than the gold ellipse below it, and
    // what remains visible of that is the frame.
    Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, _w / 2, _h * 0.36, 148, 206); }, Look::Of(H("#DFF3FF")).NoOutline());
    DrawGlint(_cr, _w / 2 - 60, _h * 0.28, 60, H("#FFFFFF"));
  } else {
    // A wardrobe with its doors open.
    Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, _w * 0.2, _h * 0.16, _w * 0.6, _h * 0.62, 20); }, Look::Of(H("#FFFFFF")));
    cairo_rectangle(_cr, _w * 0.24, _h * 0.2, _w * 0.52, 8);
    SetColor(_cr, H("#C9B3FF"));
    cairo_fill(_cr);
    static const char* C[] = {"#FF8FB8", "#8BD3FF", "#FFD43B", "#9B6BFF", "#51CF66"};
    // The garments are spaced by fixed pixels, while the rail scales with the width. The five span
    // 230 pixels from 0.27 of the width, so they stay under the rail only if the picture is about
    // 470 or wider.
    for (int k = 0; k < 5; ++k)
      Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, _w * 0.27 + k * 48.0, _h * 0.22, 38, 150, 12); }, Look::Of(H(C[k])).Line(3));
  }
}

// Wraps a scene function as a job, handing it the picture's own size so that scenes can place
// things by fractions. Name, size and function are copied into the closure, which may run long
// after this returns.
SpriteJob Job(const std::string& _name, int _w, int _h, std::function<void(cairo_t*, double, double)> _draw) {
  return {_name, {}, [=] { return RenderPicture(_name, _w, _h, [=](cairo_t* cr) { _draw(cr, _w, _h); }); }};
}

}  // namespace

std::vector<SpriteJob> EndScreenJobs() {
  using Fn = void (*)(cairo_t*, double, double);
  // The order decides the sprite names: Birthday becomes "End Screen 1" and Concert "End Screen
  // 6". Moving an entry gives its picture to another number.
  const Fn SCENES[] = {Birthday, Beach, Ball, Snow, Garden, Concert};
  std::vector<SpriteJob> jobs;
  for (int k = 0; k < 6; ++k) jobs.push_back(Job("End Screen " + std::to_string(k + 1), END_SCREEN_W, END_SCREEN_H, SCENES[k]));
  return jobs;
}

std::vector<SpriteJob> BackgroundJobs() {
  int w = BACKGROUND_W, h = BACKGROUND_H;
  std::vector<SpriteJob> jobs;
  // The last argument of each Backdrop is its seed. The values differ, so no two of these screens
  // repeat the same layout of circles.
  jobs.push_back(Job("Background Cover", w, h, [](cairo_t* cr, double _w, double _h) { Backdrop(cr, _w, _h, H("#FFB3D6"), H("#C9B3FF"), Motif::Heart, H("#FFFFFF"), 1); }));
  jobs.push_back(Job("Background Mode Select", w, h, [](cairo_t* cr, double _w, double _h) { Backdrop(cr, _w, _h, H("#C9B3FF"), H("#9FF0E6"), Motif::Star, H("#FFFFFF"), 2); }));
  jobs.push_back(Job("Background Level Select Looks", w, h, [](cairo_t* cr, double _w, double _h) { Backdrop(cr, _w, _h, H("#FFD1E6"), H("#FFF3C4"), Motif::Heart, H("#FF8FB8"), 3); }));
  jobs.push_back(Job("Background Level Select Events", w, h, [](cairo_t* cr, double _w, double _h) { Backdrop(cr, _w, _h, H("#D6C8FF"), H("#B8F2FF"), Motif::Balloon, H("#9B6BFF"), 4); }));
  jobs.push_back(Job("Background Makeup", w, h, [](cairo_t* cr, double _w, double _h) { Room(cr, _w, _h, H("#FFD1E6"), H("#F7B6D2"), true); }));
  jobs.push_back(Job("Background Dressup", w, h, [](cairo_t* cr, double _w, double _h) { Room(cr, _w, _h, H("#E3D9FF"), H("#C9B3FF"), false); }));
  jobs.push_back(Job("Background Album", w, h, [](cairo_t* cr, double _w, double _h) { Backdrop(cr, _w, _h, H("#B8F2FF"), H("#FFD1E6"), Motif::Flower, H("#FFFFFF"), 5); }));
  jobs.push_back(Job("Background End Screen", w, h, [](cairo_t* cr, double _w, double _h) { Backdrop(cr, _w, _h, H("#FFF3C4"), H("#FFB3D6"), Motif::Star, H("#FFD43B"), 6); }));
  return jobs;
}

}  // namespace tools
