#include "tools/art/Body.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Paint.h"

namespace tools::body {

const Rgb SKIN = Rgb::Hex("#C68A5E");
const Rgb SKIN_SHADE = Rgb::Hex("#A86F47");
const Rgb LIP = Rgb::Hex("#B8645C");
const Rgb EYE_WHITE = Rgb::Hex("#FFFFFF");
const Rgb LID_LINE = Rgb::Hex("#3A2320");
const Rgb CHEEK = Rgb::Hex("#E07F7A");

namespace {

const Rgb VEST = Rgb::Hex("#FFF3F6");
const Rgb SHORTS = Rgb::Hex("#F6D5E3");

std::vector<Pt> MirrorHalf(const std::vector<Pt>& _leftHalf) {
  // _leftHalf runs down the viewer-left side; the right side comes back up mirrored.
  std::vector<Pt> all = _leftHalf;
  for (size_t i = _leftHalf.size(); i-- > 0;) {
    Pt m = M(_leftHalf[i]);
    if (std::abs(m.x - _leftHalf[i].x) < 0.5) continue;  // points on the axis appear once
    all.push_back(m);
  }
  return all;
}

std::vector<Pt> Side(std::vector<Pt> _pts, int _side) {
  if (_side > 0)
    for (auto& p : _pts) p = M(p);
  return _pts;
}

}  // namespace

void HeadPath(cairo_t* _cr) {
  path::Smooth(_cr, MirrorHalf({{400, 108}, {330, 118}, {278, 158}, {252, 225}, {250, 300}, {262, 360}, {290, 410},
                                {340, 440}, {400, 450}}),
               1.0);
}

void NeckPath(cairo_t* _cr) { path::RoundRect(_cr, 368, 400, 64, 105, 20); }

void TorsoPath(cairo_t* _cr) {
  path::Smooth(_cr, MirrorHalf({{400, 470}, {368, 472}, {330, 482}, {296, 494}, {276, 514}, {272, 548}, {284, 600},
                                {302, 655}, {316, 705}, {310, 752}, {298, 800}, {312, 842}, {400, 856}}),
               1.0);
}

std::vector<Pt> ArmSpine(int _side) {
  return Side({{292, 512}, {272, 610}, {255, 705}, {245, 795}, {238, 868}}, _side);
}
std::vector<double> ArmWidths() { return {30, 27, 24, 21, 19}; }
std::vector<Pt> LegSpine(int _side) {
  return Side({{352, 790}, {349, 950}, {346, 1110}, {349, 1260}, {352, 1380}}, _side);
}
std::vector<double> LegWidths() { return {50, 43, 33, 28, 21}; }

void ArmPath(cairo_t* _cr, int _side) { path::Limb(_cr, ArmSpine(_side), ArmWidths()); }
void LegPath(cairo_t* _cr, int _side) { path::Limb(_cr, LegSpine(_side), LegWidths()); }

void HandPath(cairo_t* _cr, int _side) {
  path::Smooth(_cr, Side({{238, 868}, {258, 880}, {262, 910}, {250, 935}, {232, 940}, {214, 926}, {210, 900},
                          {216, 878}},
                         _side),
               1.0);
}

void FootPath(cairo_t* _cr, int _side) {
  path::Smooth(_cr, Side({{336, 1375}, {370, 1378}, {374, 1410}, {368, 1436}, {335, 1442}, {310, 1436}, {308, 1420},
                          {326, 1400}},
                         _side),
               1.0);
}

void EyePath(cairo_t* _cr, int _side) {
  Pt c = _side < 0 ? EYE_L : EYE_R;
  // Drawn for the viewer-left eye (outer corner on the left) and mirrored about the eye's own centre.
  std::vector<Pt> pts = {{-38, 4}, {-29, -30}, {0, -42}, {27, -32}, {37, 2}, {24, 30}, {0, 37}, {-24, 30}};
  for (auto& p : pts) p = {c.x + p.x * (_side < 0 ? 1 : -1), c.y + p.y};
  path::Smooth(_cr, pts, 1.0);
}

void DrawLidLine(cairo_t* _cr, int _side, double _width) {
  Pt c = _side < 0 ? EYE_L : EYE_R;
  double s = _side < 0 ? 1 : -1;
  StrokeLine(
      _cr,
      [&](cairo_t* cr) {
        path::SmoothOpen(cr, {{c.x - 44 * s, c.y - 4}, {c.x - 30 * s, c.y - 31}, {c.x, c.y - 43}, {c.x + 27 * s, c.y - 33},
                              {c.x + 37 * s, c.y + 1}});
      },
      LID_LINE, _width);
  // A small flick at the outer corner reads as lashes from afar.
  StrokeLine(
      _cr, [&](cairo_t* cr) { path::SmoothOpen(cr, {{c.x - 38 * s, c.y - 12}, {c.x - 50 * s, c.y - 22}}); }, LID_LINE,
      _width * 0.7);
}

void DrawEyeWhites(cairo_t* _cr) {
  for (int side : {-1, 1}) {
    Paint(_cr, [&](cairo_t* cr) { EyePath(cr, side); },
          Look::Of(EYE_WHITE).Line(2.5).With([&](cairo_t* cr) {
            // A soft shadow under the lid keeps the white from looking flat.
            Pt c = side < 0 ? EYE_L : EYE_R;
            path::Ellipse(cr, c.x, c.y - 40, 50, 18);
            SetColor(cr, Rgb::Hex("#D9D2E6").WithAlpha(0.8));
            cairo_fill(cr);
          }));
  }
}

void CutBackHairMask(cairo_t* _cr) {
  cairo_save(_cr);
  cairo_set_operator(_cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source_rgba(_cr, 0, 0, 0, 1);
  // The whole upper body, a little wider than the skin so the hair also stays behind close-fitting
  // clothes. Each piece is filled on its own: pieces turning opposite ways would cancel where they overlap.
  const PathFn PIECES[] = {HeadPath, NeckPath, TorsoPath, [](cairo_t* cr) { ArmPath(cr, -1); }, [](cairo_t* cr) { ArmPath(cr, 1); },
                           [](cairo_t* cr) { HandPath(cr, -1); }, [](cairo_t* cr) { HandPath(cr, 1); }};
  cairo_set_line_width(_cr, 20);
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  for (size_t i = 0; i < std::size(PIECES); ++i) {
    cairo_new_path(_cr);
    PIECES[i](_cr);
    if (i >= 2) cairo_stroke_preserve(_cr);
    cairo_fill(_cr);
  }
  cairo_restore(_cr);
}

double TorsoHalfWidth(double _y) {
  // Piecewise-linear reading of the torso outline (viewer-left half).
  static const Pt OUTLINE[] = {{368, 472}, {296, 494}, {272, 548}, {284, 600}, {302, 655}, {316, 705},
                               {310, 752}, {298, 800}, {312, 842}};
  if (_y <= OUTLINE[0].y) return AXIS - OUTLINE[0].x;
  for (size_t i = 1; i < std::size(OUTLINE); ++i) {
    if (_y <= OUTLINE[i].y) {
      double t = (_y - OUTLINE[i - 1].y) / (OUTLINE[i].y - OUTLINE[i - 1].y);
      return AXIS - (OUTLINE[i - 1].x + (OUTLINE[i].x - OUTLINE[i - 1].x) * t);
    }
  }
  return AXIS - OUTLINE[std::size(OUTLINE) - 1].x;
}

namespace {

Look SkinLook() {
  Look l = Look::Of(SKIN);
  l.ShadeAlpha = 0.55;
  return l;
}

void DrawFace(cairo_t* _cr) {
  // Natural cheeks, very soft.
  for (Pt c : {CHEEK_L, CHEEK_R}) {
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, 42);
    cairo_pattern_add_color_stop_rgba(g, 0, CHEEK.r, CHEEK.g, CHEEK.b, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, CHEEK.r, CHEEK.g, CHEEK.b, 0);
    cairo_set_source(_cr, g);
    path::Circle(_cr, c.x, c.y, 42);
    cairo_fill(_cr);
    cairo_pattern_destroy(g);
  }
  DrawEyeWhites(_cr);
  for (int side : {-1, 1}) DrawLidLine(_cr, side);
  // Nose: a small soft hook and two nostril dots.
  StrokeLine(
      _cr, [](cairo_t* cr) { path::SmoothOpen(cr, {{396, 318}, {390, 338}, {400, 345}, {410, 341}}); },
      SKIN.Outline().WithAlpha(0.7), 4);
  // Mouth: a closed smile with a natural lip colour (lipstick covers exactly this shape).
  Paint(_cr, [](cairo_t* cr) {
    path::Smooth(cr, {{362, 374}, {380, 366}, {400, 371}, {420, 366}, {438, 374}, {422, 393}, {400, 399}, {378, 393}}, 0.8);
  }, Look::Of(LIP).Line(3));
  StrokeLine(
      _cr, [](cairo_t* cr) { path::SmoothOpen(cr, {{364, 375}, {384, 382}, {400, 383}, {416, 382}, {436, 375}}); },
      LIP.Outline(), 3);
}

void DrawHead(cairo_t* _cr) {
  // Ears sit behind the head outline.
  for (int side : {-1, 1}) {
    double x = side < 0 ? 254 : 546;
    Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, x, 305, 22, 32); }, SkinLook());
  }
  Look head = SkinLook();
  head.ShadeX = -14;
  head.ShadeY = -10;
  Paint(_cr, HeadPath, head);
  DrawFace(_cr);
}

}  // namespace

void DrawHeadOnly(cairo_t* _cr) {
  Paint(_cr, NeckPath, SkinLook());
  DrawHead(_cr);
}

void DrawBase(cairo_t* _cr) {
  for (int side : {-1, 1}) {
    Paint(_cr, [&](cairo_t* cr) { LegPath(cr, side); }, SkinLook());
    Paint(_cr, [&](cairo_t* cr) { FootPath(cr, side); }, SkinLook());
    Paint(_cr, [&](cairo_t* cr) { ArmPath(cr, side); }, SkinLook());
    Paint(_cr, [&](cairo_t* cr) { HandPath(cr, side); }, SkinLook());
  }
  // The neck goes under the torso so the neck base shows as a soft collar line.
  Paint(_cr, NeckPath, SkinLook());
  Paint(_cr, TorsoPath, SkinLook());
  // A plain vest and shorts: the look before anything is chosen.
  Paint(_cr, [](cairo_t* cr) {
    path::Smooth(cr, MirrorHalf({{400, 530}, {360, 522}, {340, 496}, {330, 497}, {318, 560}, {302, 655}, {314, 710},
                                 {400, 716}}),
                 0.7);
  }, Look::Of(VEST));
  Paint(_cr, [](cairo_t* cr) {
    path::Smooth(cr, MirrorHalf({{400, 712}, {316, 706}, {306, 760}, {296, 812}, {302, 870}, {344, 876}, {372, 860},
                                 {400, 852}}),
                 0.7);
  }, Look::Of(SHORTS));
  DrawHead(_cr);
}

}  // namespace tools::body
