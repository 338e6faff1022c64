#include "tools/art/Body.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Paint.h"

namespace tools::body {

const Rgb EYE_WHITE = Rgb::Hex("#FFFFFF");
const Rgb LID_LINE = Rgb::Hex("#2E1C1A");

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

// The top of the head, down to the temples, is the same for the whole cast: every hairstyle, hat and
// band sits on it. Below, each face takes her own jaw and chin.
const std::vector<Pt> HEAD_TOP = {{400, 108}, {330, 118}, {278, 158}, {252, 225}, {250, 300}};

std::vector<Pt> Jaw(FaceShape _face) {
  // Viewer-left half from the cheek down to the chin. Every jaw lies on or outside the common one of
  // HeadPath, by a few units at most, so hair cut to that head never leaves a gap beside a face.
  switch (_face) {
    case FaceShape::Round: return {{260, 362}, {286, 412}, {338, 446}, {400, 455}};
    case FaceShape::Heart: return {{257, 354}, {287, 406}, {342, 449}, {400, 460}};
    case FaceShape::Oval: return {{262, 364}, {290, 415}, {342, 449}, {400, 460}};
    case FaceShape::Full: return {{256, 362}, {283, 414}, {336, 448}, {400, 456}};
    case FaceShape::Soft: return {{258, 365}, {284, 418}, {334, 448}, {400, 453}};
    case FaceShape::Apple: return {{257, 358}, {285, 410}, {338, 447}, {400, 456}};
  }
  return {};
}

std::vector<Pt> WithTop(const std::vector<Pt>& _jaw) {
  std::vector<Pt> half = HEAD_TOP;
  half.insert(half.end(), _jaw.begin(), _jaw.end());
  return half;
}

}  // namespace

void HeadPath(cairo_t* _cr) { path::Smooth(_cr, MirrorHalf(WithTop({{262, 362}, {290, 412}, {342, 446}, {400, 452}})), 1.0); }

void FacePath(cairo_t* _cr, const Model& _model) { path::Smooth(_cr, MirrorHalf(WithTop(Jaw(_model.Face))), 1.0); }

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

void CutBackHairMask(cairo_t* _cr, double _grow) {
  cairo_save(_cr);
  cairo_set_operator(_cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source_rgba(_cr, 0, 0, 0, 1);
  // The whole upper body, a little wider than the skin so the hair also stays behind close-fitting
  // clothes. Each piece is filled on its own: pieces turning opposite ways would cancel where they overlap.
  const PathFn PIECES[] = {HeadPath, NeckPath, TorsoPath, [](cairo_t* cr) { ArmPath(cr, -1); }, [](cairo_t* cr) { ArmPath(cr, 1); },
                           [](cairo_t* cr) { HandPath(cr, -1); }, [](cairo_t* cr) { HandPath(cr, 1); }};
  cairo_set_line_width(_cr, _grow * 2);
  cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
  for (size_t i = 0; i < std::size(PIECES); ++i) {
    cairo_new_path(_cr);
    PIECES[i](_cr);
    if (i >= 2) cairo_stroke_preserve(_cr);
    cairo_fill(_cr);
  }
  cairo_restore(_cr);
}

void MouthOpeningPath(cairo_t* _cr) {
  path::Smooth(_cr, {{364, 372}, {382, 377}, {400, 379}, {418, 377}, {436, 372}, {429, 390}, {415, 401}, {400, 404},
                     {385, 401}, {371, 390}},
               0.8);
}

// A thin upper lip with a soft bow and a fuller lower lip, both following the smile up at the corners.
void LipsOuterPath(cairo_t* _cr) {
  path::Smooth(_cr, {{357, 370}, {372, 364}, {389, 362}, {400, 366}, {411, 362}, {428, 364}, {443, 370}, {437, 393},
                     {419, 407}, {400, 411}, {381, 407}, {363, 393}},
               0.8);
}

void LipsPath(cairo_t* _cr) {
  LipsOuterPath(_cr);
  MouthOpeningPath(_cr);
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

// ---- The cast

namespace {

Model Make(int _number, const char* _skin, const char* _lip, const char* _cheek, double _flush, FaceShape _face,
           NoseShape _nose, bool _freckles, bool _dimples) {
  Model m;
  m.Number = _number;
  m.Skin = Rgb::Hex(_skin);
  m.Lip = Rgb::Hex(_lip);
  m.Cheek = Rgb::Hex(_cheek);
  m.Flush = _flush;
  m.Face = _face;
  m.Nose = _nose;
  m.Freckles = _freckles;
  m.Dimples = _dimples;
  return m;
}

const Model CAST[MODEL_COUNT] = {
    Make(1, "#FBDDC9", "#EE9FA3", "#F59AA0", 0.42, FaceShape::Round, NoseShape::Button, false, false),
    Make(2, "#EEBC95", "#E08A86", "#F08C84", 0.40, FaceShape::Heart, NoseShape::Snub, true, false),
    Make(3, "#D99F72", "#CD776E", "#E77A70", 0.38, FaceShape::Oval, NoseShape::Hook, false, true),
    Make(4, "#BB7C50", "#B5635A", "#D8684F", 0.36, FaceShape::Full, NoseShape::Wide, true, false),
    Make(5, "#9A613E", "#9A554C", "#D0665C", 0.30, FaceShape::Soft, NoseShape::Round, false, true),
    Make(6, "#5E3824", "#7C4040", "#D2716A", 0.28, FaceShape::Apple, NoseShape::Line, false, false),
};

Look SkinLook(const Model& _m) {
  Look l = Look::Of(_m.Skin);
  l.ShadeAlpha = 0.55;
  return l;
}

void DrawNose(cairo_t* _cr, const Model& _m) {
  // Drawn in the skin's own darker tone, with a glint on the tip that also reads on the deepest skin.
  Rgb line = _m.Skin.Darker(0.42).WithAlpha(0.8);
  Rgb shade = _m.Skin.Darker(0.14).WithAlpha(0.7);
  Rgb shine = Rgb{1, 1, 1, 0.4};
  auto stroke = [&](std::vector<Pt> _pts, double _w) { StrokeLine(_cr, [&](cairo_t* cr) { path::SmoothOpen(cr, _pts); }, line, _w); };
  switch (_m.Nose) {
    case NoseShape::Button:
      // A small round tip with a glint: the youngest nose of the cast.
      SetColor(_cr, shade);
      path::Ellipse(_cr, 400, 341, 10, 7);
      cairo_fill(_cr);
      stroke({{391, 343}, {396, 348}, {404, 348}, {409, 343}}, 3);
      SetColor(_cr, shine);
      path::Circle(_cr, 397, 337, 3);
      cairo_fill(_cr);
      break;
    case NoseShape::Snub:
      stroke({{398, 326}, {394, 338}, {398, 345}, {406, 343}}, 3.5);
      SetColor(_cr, shine);
      path::Circle(_cr, 402, 334, 3);
      cairo_fill(_cr);
      break;
    case NoseShape::Hook:
      stroke({{397, 318}, {391, 337}, {399, 345}, {409, 341}}, 3.5);
      break;
    case NoseShape::Wide:
      // Soft wings either side of a rounded tip.
      SetColor(_cr, shade);
      path::Ellipse(_cr, 400, 341, 12, 7);
      cairo_fill(_cr);
      stroke({{391, 334}, {387, 341}, {392, 347}}, 3.5);
      stroke({{409, 334}, {413, 341}, {408, 347}}, 3.5);
      SetColor(_cr, shine);
      path::Circle(_cr, 398, 336, 3);
      cairo_fill(_cr);
      break;
    case NoseShape::Round:
      SetColor(_cr, shade);
      path::Ellipse(_cr, 400, 340, 13, 8);
      cairo_fill(_cr);
      stroke({{388, 343}, {394, 348}, {400, 349}, {406, 348}, {412, 343}}, 3.5);
      SetColor(_cr, shine);
      path::Circle(_cr, 397, 336, 3.5);
      cairo_fill(_cr);
      break;
    case NoseShape::Line:
      stroke({{402, 320}, {398, 334}, {396, 343}, {404, 346}}, 3.5);
      SetColor(_cr, shine);
      path::Ellipse(_cr, 405, 333, 3, 6);
      cairo_fill(_cr);
      break;
  }
}

void DrawMouth(cairo_t* _cr, const Model& _m) {
  // The lips (lipstick covers exactly these), then the opening with teeth and tongue.
  cairo_save(_cr);
  cairo_new_path(_cr);
  LipsPath(_cr);
  cairo_set_fill_rule(_cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(_cr, _m.Lip);
  cairo_fill(_cr);
  cairo_restore(_cr);
  cairo_save(_cr);
  cairo_new_path(_cr);
  MouthOpeningPath(_cr);
  SetColor(_cr, Rgb::Hex("#8C3142"));
  cairo_fill_preserve(_cr);
  cairo_clip(_cr);
  SetColor(_cr, Rgb::Hex("#F2788A"));
  path::Ellipse(_cr, 400, 403, 19, 9);
  cairo_fill(_cr);
  SetColor(_cr, Rgb::Hex("#FFFFFF"));
  path::Ellipse(_cr, 400, 372, 36, 13);
  cairo_fill(_cr);
  cairo_restore(_cr);
  StrokeLine(_cr, MouthOpeningPath, Rgb::Hex("#5C1D2A"), 2.5);
  StrokeLine(_cr, LipsOuterPath, _m.Lip.Outline().WithAlpha(0.7), 2);
  if (_m.Dimples) {
    Rgb line = _m.Skin.Outline().WithAlpha(0.45);
    StrokeLine(_cr, [](cairo_t* cr) {
      path::SmoothOpen(cr, {{352, 360}, {349, 368}, {352, 377}});
      path::SmoothOpen(cr, {{448, 360}, {451, 368}, {448, 377}});
    }, line, 2.5);
  }
}

void DrawFreckles(cairo_t* _cr, const Model& _m) {
  static const Pt DOTS[] = {{372, 326}, {360, 336}, {346, 330}, {334, 342}, {352, 348}, {322, 336}, {340, 356}, {366, 344}};
  SetColor(_cr, _m.Skin.Darker(0.3).WithAlpha(0.75));
  for (size_t i = 0; i < std::size(DOTS); ++i) {
    double r = 2.6 + double(i % 3) * 0.5;
    path::Circle(_cr, DOTS[i].x, DOTS[i].y, r);
    path::Circle(_cr, Mx(DOTS[i].x) + (i % 2 ? 2 : -2), DOTS[i].y + (i % 2 ? -1 : 2), r);
  }
  cairo_fill(_cr);
}

void DrawFace(cairo_t* _cr, const Model& _m) {
  // Natural cheeks: a soft flush, a little rosier round the apple of the cheek.
  for (Pt c : {CHEEK_L, CHEEK_R}) {
    cairo_pattern_t* g = cairo_pattern_create_radial(c.x, c.y, 0, c.x, c.y, 44);
    cairo_pattern_add_color_stop_rgba(g, 0, _m.Cheek.r, _m.Cheek.g, _m.Cheek.b, _m.Flush);
    cairo_pattern_add_color_stop_rgba(g, 0.6, _m.Cheek.r, _m.Cheek.g, _m.Cheek.b, _m.Flush * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, _m.Cheek.r, _m.Cheek.g, _m.Cheek.b, 0);
    cairo_set_source(_cr, g);
    path::Circle(_cr, c.x, c.y, 44);
    cairo_fill(_cr);
    cairo_pattern_destroy(g);
  }
  if (_m.Freckles) DrawFreckles(_cr, _m);
  DrawEyeWhites(_cr);
  for (int side : {-1, 1}) DrawLidLine(_cr, side);
  DrawNose(_cr, _m);
  DrawMouth(_cr, _m);
}

void DrawHead(cairo_t* _cr, const Model& _m) {
  // Ears sit behind the head outline.
  for (int side : {-1, 1}) {
    double x = side < 0 ? 254 : 546;
    Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, x, 305, 22, 32); }, SkinLook(_m));
  }
  Look head = SkinLook(_m);
  head.ShadeX = -14;
  head.ShadeY = -10;
  Paint(_cr, [&](cairo_t* cr) { FacePath(cr, _m); }, head);
  DrawFace(_cr, _m);
}

}  // namespace

const Model& ModelOf(int _level) { return CAST[size_t(((_level - 1) % MODEL_COUNT + MODEL_COUNT) % MODEL_COUNT)]; }

void DrawHeadOnly(cairo_t* _cr, const Model& _m) {
  Paint(_cr, NeckPath, SkinLook(_m));
  DrawHead(_cr, _m);
}

void DrawBase(cairo_t* _cr, const Model& _m) {
  for (int side : {-1, 1}) {
    Paint(_cr, [&](cairo_t* cr) { LegPath(cr, side); }, SkinLook(_m));
    Paint(_cr, [&](cairo_t* cr) { FootPath(cr, side); }, SkinLook(_m));
    Paint(_cr, [&](cairo_t* cr) { ArmPath(cr, side); }, SkinLook(_m));
    Paint(_cr, [&](cairo_t* cr) { HandPath(cr, side); }, SkinLook(_m));
  }
  // The neck goes under the torso so the neck base shows as a soft collar line.
  Paint(_cr, NeckPath, SkinLook(_m));
  Paint(_cr, TorsoPath, SkinLook(_m));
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
  DrawHead(_cr, _m);
}

}  // namespace tools::body
