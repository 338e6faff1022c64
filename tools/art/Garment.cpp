/*
 * Builds clothing shapes in the body's own coordinates, where y grows downward and x = 400 is the
 * middle. BodicePath, SleevePath, SkirtPath and TrousersPath add outlines to the current cairo
 * path and leave the painting to the caller; SkirtDetails and the trims paint at once, so they
 * must be called after the piece they lie on. Widths start from the torso half-width at a height
 * plus some ease, which is what makes separate pieces meet at the waist. Bodices and skirts are
 * plotted as a left half from the top centre down to the hem centre, then mirrored.
 */
#include "tools/art/Garment.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Body.h"

namespace tools::garment {

namespace {

// The height where the neckline meets the shoulders. Adding to it dips the neckline towards the
// chest, subtracting climbs the neck.
constexpr double NECK_TOP = 474;

// Closes a half outline into a full one by appending its mirrored points in reverse order, so the
// loop keeps running the same way round. Points on the middle line are their own mirror and are
// skipped, as a doubled point would disturb the smoothed curve. The half must therefore run from
// centre to centre.
std::vector<Pt> Mirror(const std::vector<Pt>& _half) {
  std::vector<Pt> all = _half;
  for (size_t i = _half.size(); i-- > 0;) {
    Pt m = body::M(_half[i]);
    if (std::abs(m.x - _half[i].x) < 0.5) continue;
    all.push_back(m);
  }
  return all;
}

// Half the torso's width at a height, bare skin; each caller adds its own ease.
double W(double _y) { return body::TorsoHalfWidth(_y); }

// A spine cut where it crosses _y, with its widths.
void CutSpine(std::vector<Pt>& _spine, std::vector<double>& _widths, double _y) {
  // The first point at or below _y ends the limb: it is replaced by the point and width
  // interpolated on its segment, and the rest is dropped. Between y 500 and 600, a cut at 575
  // gives t = 0.75. A spine that never reaches _y stays whole.
  for (size_t i = 1; i < _spine.size(); ++i) {
    if (_spine[i].y >= _y) {
      double t = (_y - _spine[i - 1].y) / (_spine[i].y - _spine[i - 1].y);
      Pt p{_spine[i - 1].x + (_spine[i].x - _spine[i - 1].x) * t, _y};
      double w = _widths[i - 1] + (_widths[i] - _widths[i - 1]) * t;
      _spine.resize(i + 1);
      _widths.resize(i + 1);
      _spine[i] = p;
      _widths[i] = w;
      return;
    }
  }
}

}  // namespace

// Walks the left half in order: neckline from the centre outward, shoulder or strap, armpit, side
// seam, hem back to the centre. Each neckline case must leave its outermost point last, because
// the strap is measured from it.
void BodicePath(cairo_t* _cr, const Bodice& _b) {
  std::vector<Pt> half;
  double nw = _b.NeckWidth, nd = _b.NeckDepth;
  switch (_b.Neckline) {
    // With the default width 34 and depth 26 this runs (400, 500), (374.5, 492.2), (366, 474).
    case Neck::Round:
      half = {{400, NECK_TOP + nd}, {400 - nw * 0.75, NECK_TOP + nd * 0.7}, {400 - nw, NECK_TOP}};
      break;
    case Neck::V:
      half = {{400, NECK_TOP + nd}, {400 - nw * 0.5, NECK_TOP + nd * 0.5}, {400 - nw, NECK_TOP}};
      break;
    case Neck::Square:
      half = {{400, NECK_TOP + nd}, {400 - nw, NECK_TOP + nd}, {400 - nw, NECK_TOP + 4}};
      break;
    // Boat has a fixed shallow dip and ignores NeckDepth; it opens 20 wider than NeckWidth asks.
    case Neck::Boat:
      half = {{400, NECK_TOP + 10}, {400 - nw - 20, NECK_TOP + 12}};
      break;
    // The collar stands on the neck at fixed points, so neither NeckWidth nor NeckDepth has an
    // effect.
    case Neck::High:
      half = {{400, 438}, {400 - 38, 442}, {400 - 42, NECK_TOP - 4}};
      break;
    case Neck::Halter:
      half = {{400, NECK_TOP + nd}, {400 - 20, NECK_TOP + nd * 0.4}, {400 - 30, 440}, {400 - 46, 446}};
      break;
    case Neck::Sweetheart:
      half = {{400, 530}, {400 - 24, 508}, {400 - 54, 512}, {400 - nw, NECK_TOP + 6}};
      break;
  }
  double armpitY = 568;
  // A halter has bare shoulders whatever Strap says, so it is tested first and goes straight from
  // the neck towards the armpit.
  if (_b.Neckline == Neck::Halter) {
    half.push_back({400 - 78, 540});
  } else if (_b.Strap > 0) {
    // The strap's outer edge lies Strap beyond the neckline's last point: a round neck ending at
    // 366 with a strap of 20 puts it at 346.
    double outer = half.back().x - _b.Strap;
    half.push_back({outer, NECK_TOP + 6});
    half.push_back({outer - 6, 530});
  } else {
    // Full shoulders move outward and up with the ease, so that a loose jacket covers the blouse
    // beneath it. An ease of 10 gives (291, 484) and (262, 514).
    half.push_back({296 - _b.Ease * 0.5, 488 - _b.Ease * 0.4});
    half.push_back({272 - _b.Ease, 514});
  }
  half.push_back({400 - W(armpitY) - _b.Ease, armpitY});
  for (double y : {620.0, 670.0, 705.0, 752.0, 800.0}) {
    // Side points closer than 12 to the hem are left out, since the hem adds its own point and two
    // so near would kink the curve. A hem at 760 stops before 752.
    if (y >= _b.HemY - 12) break;
    // The flare begins below 705 and grows with the square of t, so the waist stays fitted. For a
    // hem at 800, y = 752 gives t = 0.49 and about a quarter of HemFlare. The max keeps the
    // division valid for hems at 705 or higher.
    double t = std::clamp((y - 705) / std::max(1.0, _b.HemY - 705), 0.0, 1.0);
    half.push_back({400 - W(y) - _b.Ease - _b.HemFlare * t * t, y});
  }
  half.push_back({400 - W(_b.HemY) - _b.Ease - _b.HemFlare, _b.HemY});
  if (_b.HemPoints > 0) {
    // Petals from the side seam to the middle, each a rounded tongue between two notches.
    double x0 = half.back().x;
    // HemPoints counts one side. Starting from x0 = 300 with two petals, the first hangs between
    // 300 and 350 with its tongue at 315 and 335. The last notch falls on 400, where Mirror
    // expects the half to end.
    int n = _b.HemPoints;
    for (int i = 0; i < n; ++i) {
      double a = x0 + (400 - x0) * i / n, b = x0 + (400 - x0) * (i + 1) / n;
      half.push_back({a + (b - a) * 0.3, _b.HemY + _b.HemDepth});
      half.push_back({a + (b - a) * 0.7, _b.HemY + _b.HemDepth});
      half.push_back({b, _b.HemY - _b.HemDepth * 0.25});
    }
  } else {
    // Even a straight hem sags 5 to 6 at the middle, which suggests the roundness of the body.
    half.push_back({400 - (W(_b.HemY) + _b.Ease) * 0.5, _b.HemY + 5});
    half.push_back({400, _b.HemY + 6});
  }
  path::Smooth(_cr, Mirror(half), 0.9);
}

// Follows the arm's spine, widened by _ease and cut at a height set by the kind. None adds nothing
// to the path.
void SleevePath(cairo_t* _cr, SleeveKind _kind, int _side, double _ease) {
  if (_side == 0) {
    SleevePath(_cr, _kind, -1, _ease);
    SleevePath(_cr, _kind, 1, _ease);
    return;
  }
  if (_kind == SleeveKind::None) return;
  auto spine = body::ArmSpine(_side);
  auto widths = body::ArmWidths();
  // Start inside the shoulder so the bodice, drawn on top, hides the seam.
  spine[0] = {spine[0].x + (_side < 0 ? 8 : -8), spine[0].y - 12};
  // Widen before cutting, so that the interpolated width at the cut includes the ease.
  for (auto& w : widths) w += _ease;
  switch (_kind) {
    case SleeveKind::Cap: CutSpine(spine, widths, 570); break;
    case SleeveKind::Short: CutSpine(spine, widths, 615); break;
    case SleeveKind::Puff: CutSpine(spine, widths, 600); break;
    case SleeveKind::Elbow: CutSpine(spine, widths, 720); break;
    case SleeveKind::Long: CutSpine(spine, widths, 862); break;
    // The bell opens at the wrist: the end gains 22 and the point before it 6, which eases the
    // curve into the flare.
    case SleeveKind::Bell:
      CutSpine(spine, widths, 850);
      widths.back() += 22;
      widths[widths.size() - 2] += 6;
      break;
    case SleeveKind::None: break;
  }
  // The puff is an ellipse over the shoulder, spanning y 488 to 592. The limb below is cut at 600,
  // so a narrow edge shows under the puff.
  if (_kind == SleeveKind::Puff) {
    Pt c = {spine[0].x + (_side < 0 ? -12 : 12), 540};
    path::Ellipse(_cr, c.x, c.y, 46, 52);
  }
  path::Limb(_cr, spine, widths);
}

// Repeats the cut heights of SleevePath, and the two must change together or cuffs will drift off
// their sleeves. The 8 added to the half-width is SleevePath's default ease. None is treated like
// Long.
Pt SleeveEnd(SleeveKind _kind, int _side, double* _halfWidth) {
  auto spine = body::ArmSpine(_side);
  auto widths = body::ArmWidths();
  double y = _kind == SleeveKind::Cap ? 570 : _kind == SleeveKind::Short ? 615 : _kind == SleeveKind::Puff ? 600
           : _kind == SleeveKind::Elbow ? 720 : _kind == SleeveKind::Bell ? 850 : 862;
  CutSpine(spine, widths, y);
  if (_halfWidth) *_halfWidth = widths.back() + 8;
  return spine.back();
}

// The first switch sets the side from waist to corner, the chain after it sets the hem from the
// corner to the middle. A kind without a case of its own, such as Tiered or Cupcake, takes the
// A-line side.
void SkirtPath(cairo_t* _cr, const Skirt& _s) {
  double top = _s.TopY, hem = _s.HemY, hw = _s.HemHalfWidth;
  double waist = W(top) + 10;
  // Fitted skirts must clear the hips at y 800, or at the hem when that is higher, and are kept at
  // least 4 wider than the waist.
  double hip = std::max(waist + 4, W(std::min(800.0, hem)) + 14);
  std::vector<Pt> half = {{400, top - 2}, {400 - waist, top}};
  auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
  switch (_s.Kind) {
    case SkirtKind::Pencil:
      half.push_back({400 - hip, std::min(800.0, hem - 20)});
      half.push_back({400 - hw, hem});
      break;
    case SkirtKind::Mermaid:
      half.push_back({400 - hip, 800});
      half.push_back({400 - hip + 8, lerp(800, hem, 0.55)});
      half.push_back({400 - hw * 0.8, lerp(800, hem, 0.85)});
      half.push_back({400 - hw, hem});
      break;
    case SkirtKind::Bubble:
      half.push_back({400 - hw * 0.9, lerp(top, hem, 0.45)});
      half.push_back({400 - hw, lerp(top, hem, 0.8)});
      half.push_back({400 - hw * 0.78, hem});
      break;
    case SkirtKind::Ballgown:
      half.push_back({400 - waist - 30, top + 40});
      half.push_back({400 - hw * 0.75, lerp(top, hem, 0.45)});
      half.push_back({400 - hw * 0.95, lerp(top, hem, 0.8)});
      half.push_back({400 - hw, hem});
      break;
    case SkirtKind::Tutu:
    case SkirtKind::Flared:
      half.push_back({400 - waist - 40, top + 40});
      half.push_back({400 - hw, hem});
      break;
    case SkirtKind::Petal:
    case SkirtKind::Leafy:
      half.push_back({400 - waist - 30, top + 40});
      half.push_back({400 - hw, hem});
      break;
    case SkirtKind::Fishtail: {
      // The tail needs at least 120 below the knee: a hem at 1300 has its knee at 1110, a hem at
      // 1200 at 1080. SkirtDetails repeats this formula to place its band.
      double knee = std::min(hem - 120, 1110.0);
      half.push_back({400 - hip, 800});
      half.push_back({400 - hip + 12, knee});
      half.push_back({400 - hw * 0.62, lerp(knee, hem, 0.6)});
      half.push_back({400 - hw, hem + 8});
      break;
    }
    case SkirtKind::Hanky:
      half.push_back({400 - waist - 24, top + 50});
      half.push_back({400 - hw, hem + 30});
      break;
    default:
      half.push_back({400 - lerp(waist, hw, 0.35), lerp(top, hem, 0.3)});
      half.push_back({400 - hw, hem});
      break;
  }
  // The hem from the corner to the middle: scalloped for tutus, softly waved for full skirts.
  int scallops = _s.Kind == SkirtKind::Tutu ? 5 : (_s.Kind == SkirtKind::Flared || _s.Kind == SkirtKind::Ballgown) ? 4
               : _s.Kind == SkirtKind::Cupcake ? 6 : 0;
  // The corner is read before the hem points are added; along() measures from it, with 0 at the
  // corner and 1 at the middle.
  double hx = half.back().x;
  auto along = [&](double _t, double _dy) { half.push_back({hx + (400 - hx) * _t, hem + _dy}); };
  if (_s.Kind == SkirtKind::Petal) {
    // Rounded petals between sharp notches.
    for (int i = 0; i < 3; ++i) {
      along((i + 0.25) / 3, 30);
      along((i + 0.75) / 3, 30);
      along((i + 1.0) / 3, -16);
    }
  } else if (_s.Kind == SkirtKind::Leafy) {
    // Leaf tips: long points.
    for (int i = 0; i < 4; ++i) {
      along((i + 0.5) / 4, 44);
      along((i + 1.0) / 4, -6);
    }
  } else if (_s.Kind == SkirtKind::Fishtail) {
    // The tail fin, notched in the middle.
    along(0.45, -8);
    along(1, -34);
  } else if (_s.Kind == SkirtKind::Hanky) {
    // With the corner already 30 below the hem, this makes five long points across the whole
    // skirt: two corners, two between and one in the middle.
    along(0.25, -46);
    along(0.5, 26);
    along(0.75, -46);
    along(1, 30);
  } else if (_s.Kind == SkirtKind::Pleated) {
    for (int i = 1; i <= 12; ++i) along(i / 12.0, i % 2 ? 8 : 0);
  } else if (scallops > 0) {
    // Two points per scallop: odd ones hang 14 lower, even ones are the notches. A tutu with
    // half-width 170 steps 17 at a time from x = 230. The sine adds a gentle sag that fades to
    // nothing at the corner and the middle.
    for (int i = 1; i <= scallops * 2; ++i) {
      double t = double(i) / (scallops * 2);
      double x = hx + (400 - hx) * t;
      half.push_back({x, hem + (i % 2 ? 14 : 0) + 6 * std::sin(t * 3.14159)});
    }
  } else {
    half.push_back({hx + (400 - hx) * 0.5, hem + 8});
    half.push_back({400, hem + 10});
  }
  if (_s.Kind == SkirtKind::Wrap) {
    // An asymmetric hem: the right side higher.
    auto all = Mirror(half);
    // Mirroring comes first because the two sides now differ. Hem points right of the middle rise
    // by a quarter of their distance from it, so a corner at 570 goes up 42.5.
    for (auto& p : all)
      if (p.x > 400 && p.y > hem - 5) p.y -= (p.x - 400) * 0.25;
    path::Smooth(_cr, all, 0.9);
    return;
  }
  path::Smooth(_cr, Mirror(half), 0.9);
}

// Paints over a skirt already drawn from the same _s, repeating its proportions so lines land on
// its folds and points. Kinds without a case, such as Bubble, get no decoration.
void SkirtDetails(cairo_t* _cr, const Skirt& _s, const Rgb& _fill) {
  Rgb line = _fill.Outline().WithAlpha(0.55);
  double h = _s.HemY - _s.TopY;
  switch (_s.Kind) {
    case SkirtKind::ALine:
    case SkirtKind::Flared:
    case SkirtKind::Ballgown:
      // Soft folds fanning out from the waist.
      StrokeLine(_cr, [&](cairo_t* cr) {
        for (double k : {-0.55, -0.2, 0.2, 0.55}) {
          cairo_move_to(cr, 400 + k * 70, _s.TopY + h * 0.25);
          cairo_curve_to(cr, 400 + k * 110, _s.TopY + h * 0.5, 400 + k * _s.HemHalfWidth * 0.8, _s.TopY + h * 0.8,
                         400 + k * _s.HemHalfWidth * 0.95, _s.HemY - 4);
        }
      }, line, 3);
      break;
    case SkirtKind::Tiered:
      for (double t : {0.36, 0.68}) {
        double y = _s.TopY + h * t;
        // The tier's half-width grows down the skirt with HemHalfWidth. At 170 the first frill, at
        // t = 0.36, adds 25.2 to the hip allowance.
        double hw = W(std::min(800.0, y)) + 12 + (_s.HemHalfWidth - 100) * t;
        Frill(_cr, 400 - hw, 400 + hw, y, 10, _fill.Lighter(0.15));
      }
      break;
    case SkirtKind::Tutu:
      StrokeLine(_cr, [&](cairo_t* cr) {
        // The limit is 0.81 because repeated adding of 0.2 can land slightly above 0.8 and lose
        // the last line.
        for (double k = -0.8; k <= 0.81; k += 0.2) {
          cairo_move_to(cr, 400 + k * 80, _s.TopY + 20);
          cairo_line_to(cr, 400 + k * _s.HemHalfWidth * 0.95, _s.HemY - 6);
        }
      }, Rgb{1, 1, 1, 0.45}, 3);
      break;
    case SkirtKind::Pencil:
      StrokeLine(_cr, [&](cairo_t* cr) {
        cairo_move_to(cr, 400, _s.HemY - h * 0.3);
        cairo_line_to(cr, 400, _s.HemY + 6);
      }, line, 3);
      break;
    case SkirtKind::Petal:
    case SkirtKind::Leafy: {
      // A second, shorter layer of petals or leaves over the first.
      Skirt upper = _s;
      // The copy keeps its Kind, so SkirtPath gives the upper layer the same petal or leaf hem.
      // For a skirt from 700 to 960 it ends at 843.
      upper.HemY = _s.TopY + h * 0.55;
      upper.HemHalfWidth = W(std::min(800.0, upper.HemY)) + 24 + (_s.HemHalfWidth - 110) * 0.55;
      // Petals a shade paler; leaves in leaf green whatever the dress.
      Rgb layer = _s.Kind == SkirtKind::Petal ? _fill.Lighter(0.35) : Rgb::Mix(Rgb::Hex("#6DBE4B"), _fill, 0.2);
      Paint(_cr, [&](cairo_t* cr) { SkirtPath(cr, upper); }, Look::Of(layer).Line(3));
      if (_s.Kind == SkirtKind::Leafy) {
        // Veins down the middle of the leaves of both rows.
        StrokeLine(_cr, [&](cairo_t* cr) {
          for (const Skirt* row : std::initializer_list<const Skirt*>{&_s, &upper})
            for (int side : {-1, 1})
              for (int i = 0; i < 4; ++i) {
                // Repeats the tip positions of the leafy hem in SkirtPath. With half-width 170 the
                // outermost vein sits 148.75 from the middle; change the number of leaves in both
                // places.
                double t = (i + 0.5) / 4, x = 400 + side * (row->HemHalfWidth - row->HemHalfWidth * t);
                cairo_move_to(cr, x, row->HemY + 34);
                cairo_line_to(cr, x + side * 3, row->HemY - 30);
              }
        }, Rgb::Hex("#3F7F2E").WithAlpha(0.6), 2.5);
      }
      break;
    }
    case SkirtKind::Fishtail: {
      // Fin ribs below the knee and a band where the tail begins.
      double knee = std::min(_s.HemY - 120, 1110.0);
      StrokeLine(_cr, [&](cairo_t* cr) {
        for (double k : {-0.75, -0.4, -0.12, 0.12, 0.4, 0.75}) {
          cairo_move_to(cr, 400 + k * 40, knee + 20);
          cairo_curve_to(cr, 400 + k * 60, knee + 80, 400 + k * _s.HemHalfWidth * 0.8, _s.HemY - 40, 400 + k * _s.HemHalfWidth * 0.95, _s.HemY - 6);
        }
      }, line, 3);
      Frill(_cr, 400 - W(800) - 6, 400 + W(800) + 6, knee, 10, _fill.Lighter(0.25));
      break;
    }
    case SkirtKind::Cupcake:
      // Pleats fanning from the waist to each scallop.
      StrokeLine(_cr, [&](cairo_t* cr) {
        for (int i = -5; i <= 5; ++i) {
          // Dividing by 6 matches the cupcake's six scallops a side, so the lines end at the
          // notches. At half-width 180, i = 1 ends at x = 429.4, beside the notch at 430.
          double k = i / 6.0;
          cairo_move_to(cr, 400 + k * 80, _s.TopY + 14);
          cairo_line_to(cr, 400 + k * _s.HemHalfWidth * 0.98, _s.HemY - 2);
        }
      }, line, 3);
      break;
    case SkirtKind::Hanky:
      StrokeLine(_cr, [&](cairo_t* cr) {
        for (double k : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
          cairo_move_to(cr, 400 + k * 50, _s.TopY + 30);
          cairo_curve_to(cr, 400 + k * 80, _s.TopY + h * 0.5, 400 + k * _s.HemHalfWidth * 0.9, _s.HemY, 400 + k * _s.HemHalfWidth * 0.96, _s.HemY + 18);
        }
      }, line, 3);
      break;
    case SkirtKind::Pleated:
      StrokeLine(_cr, [&](cairo_t* cr) {
        for (int i = -5; i <= 5; ++i) {
          double k = i / 5.5;
          cairo_move_to(cr, 400 + k * (W(_s.TopY) + 10), _s.TopY + 18);
          // For negative odd i the remainder is -1, which still counts as true, so both sides
          // alternate alike.
          cairo_line_to(cr, 400 + k * _s.HemHalfWidth * 0.97, _s.HemY + (i % 2 ? 6 : 2));
        }
      }, line, 2.5);
      break;
    default:
      break;
  }
}

// Both legs and feet go into one path, so the tights are painted as a single shape. They sit 3
// outside the skin, thinner than the default ease of trousers.
void Tights(cairo_t* _cr, double _topY, const Rgb& _color, const Pattern& _pattern) {
  Look look = Look::Of(_color).With(_pattern.Fn()).Line(3);
  Paint(_cr, [&](cairo_t* cr) {
    for (int side : {-1, 1}) {
      auto spine = body::LegSpine(side);
      auto widths = body::LegWidths();
      for (auto& w : widths) w += 3;
      // The leg's start is moved down to _topY but never up. Only this first point moves, so _topY
      // has to stay above the second point of the spine.
      spine[0].y = std::max(spine[0].y, _topY);
      path::Limb(cr, spine, widths);
      body::FootPath(cr, side);
    }
  }, look);
}

void TrousersPath(cairo_t* _cr, const Legs& _l) {
  double waist = W(_l.TopY) + _l.Ease;
  // The crotch sits at 880 for long legs but always at least 10 above the hem: shorts ending at
  // 870 get 860.
  double crotch = std::min(_l.HemY - 10, 880.0);
  path::Smooth(_cr, Mirror({{400, _l.TopY - 2}, {400 - waist, _l.TopY}, {400 - W(790) - _l.Ease - 2, 790},
                            {400 - W(800) - _l.Ease + 4, crotch - 10}, {380, crotch}, {400, crotch - 8}}),
               0.8);
  for (int side : {-1, 1}) {
    auto spine = body::LegSpine(side);
    auto widths = body::LegWidths();
    for (auto& w : widths) w += _l.Ease;
    // Each leg starts at least 60 below the waistband, inside the hip piece, so its rounded top
    // does not stick out above the waist.
    spine[0].y = std::max(spine[0].y, _l.TopY + 60);
    CutSpine(spine, widths, _l.HemY);
    // The flare is applied after the cut, so it lands on the real hem. The point above gets 30% of
    // it, unless that point is the top of the leg.
    if (_l.Flare > 0) {
      widths.back() += _l.Flare;
      if (widths.size() > 2) widths[widths.size() - 2] += _l.Flare * 0.3;
    }
    // Square hems: stop the cap short by stretching the last segment a little less.
    path::Limb(_cr, spine, widths);
  }
}

void Belt(cairo_t* _cr, double _y, double _height, const Rgb& _color, bool _buckle) {
  // An allowance of 12 puts the belt 2 outside a bodice or skirt with the usual ease of 10, so its
  // ends cover the seam.
  double hw = W(_y) + 12;
  Paint(_cr, [&](cairo_t* cr) { path::RoundRect(cr, 400 - hw, _y - _height / 2, hw * 2, _height, _height / 3); },
        Look::Of(_color).Line(3));
  if (_buckle) {
    Look metal = Look::Of(Rgb::Hex("#F2C94C")).Line(2.5);
    metal.ShadeX = -3;
    metal.ShadeY = -3;
    Paint(_cr, [&](cairo_t* cr) {
      path::RoundRect(cr, 400 - _height * 0.7, _y - _height * 0.7, _height * 1.4, _height * 1.4, _height * 0.3);
    }, metal);
    // The inner square has the belt's colour, which makes the metal read as a frame. A belt 20
    // high gets a 28 frame with a 14 opening.
    Paint(_cr, [&](cairo_t* cr) {
      path::RoundRect(cr, 400 - _height * 0.35, _y - _height * 0.35, _height * 0.7, _height * 0.7, _height * 0.15);
    }, Look::Of(_color).Line(2));
  }
}

void Buttons(cairo_t* _cr, double _x, double _y0, double _y1, int _count, const Rgb& _color) {
  for (int i = 0; i < _count; ++i) {
    // Spreads the buttons evenly with one on each end: three from 500 to 600 sit at 500, 550 and
    // 600. A single button takes _y0, because the spacing would divide by zero.
    double y = _count == 1 ? _y0 : _y0 + (_y1 - _y0) * i / (_count - 1);
    Look b = Look::Of(_color).Line(2);
    b.ShadeX = -2;
    b.ShadeY = -2;
    b.HighlightX = 1.5;
    b.HighlightY = 1.5;
    Paint(_cr, [&](cairo_t* cr) { path::Circle(cr, _x, y, 7); }, b);
  }
}

// One half is plotted on the left and mirrored about x = 400 for the right. Both start at (400,
// 500), the lowest point of the default round neckline.
void Collar(cairo_t* _cr, const Rgb& _color, bool _pointed) {
  for (int side : {-1, 1}) {
    auto piece = [&](cairo_t* cr) {
      if (_pointed)
        path::Smooth(cr, {{400, 500}, {400 - 36, 472}, {400 - 58, 480}, {400 - 46, 528}}, 0.4);
      else
        path::Smooth(cr, {{400, 500}, {400 - 34, 470}, {400 - 60, 482}, {400 - 52, 516}, {400 - 22, 522}}, 0.9);
    };
    Paint(_cr, side < 0 ? PathFn(piece) : path::Mirrored(piece, 400), Look::Of(_color).Line(3));
  }
}

void ShellCups(cairo_t* _cr, const Rgb& _color) {
  for (int side : {-1, 1}) {
    double cx = 400 + side * 38;
    // A scallop shell, its ridges fanning up from the hinge at the bottom.
    Paint(_cr, [&](cairo_t* cr) { path::Shell(cr, cx, 528, 92); }, Look::Of(_color).Line(3));
    StrokeLine(_cr, [&](cairo_t* cr) {
      for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, cx, 562);
        cairo_line_to(cr, cx + i * 15, 498);
      }
    }, _color.Outline().WithAlpha(0.7), 2.5);
  }
}

// The second petal, in _second, is painted over the first, 10 further out and 22 lower.
// Multiplying by side mirrors both the position and the tilt.
void PetalSleeves(cairo_t* _cr, const Rgb& _color, const Rgb& _second) {
  for (int side : {-1, 1})
    for (int k = 0; k < 2; ++k) {
      double x = 400 + side * (104 + k * 10), y = 524 + k * 22, a = side * (1.25 + k * 0.25);
      Paint(_cr, [&](cairo_t* cr) { path::Leaf(cr, x, y, 74, 40, a); }, Look::Of(k ? _second : _color).Line(3));
    }
}

// The band reaches _depth above _y, and its scallops hang almost as far below, since a curve with
// control points at 1.3 times the depth gets to 0.975 of it.
void Frill(cairo_t* _cr, double _x0, double _x1, double _y, double _depth, const Rgb& _color) {
  // Scallops are at least 36 wide where there is room for three: a length of 180 gives five, while
  // 80 gives three of about 26.7.
  int n = std::max(3, int((_x1 - _x0) / 36));
  Paint(_cr, [&](cairo_t* cr) {
    cairo_move_to(cr, _x0, _y - _depth);
    cairo_line_to(cr, _x1, _y - _depth);
    cairo_line_to(cr, _x1, _y);
    double step = (_x1 - _x0) / n;
    // Runs right to left, because the path has just come down the right end; each curve starts
    // where the last one stopped.
    for (int i = n; i > 0; --i) {
      double x = _x0 + step * i;
      cairo_curve_to(cr, x - step * 0.1, _y + _depth * 1.3, x - step * 0.9, _y + _depth * 1.3, x - step, _y);
    }
    cairo_close_path(cr);
  }, Look::Of(_color).Line(2.5));
}

}  // namespace tools::garment
