// Coafura: hairstyles. One layer holds all of the hair, so the part that falls behind the head and
// shoulders is drawn first and cut away where the body is (the layer lies above the clothes); the crown,
// the fringe and any locks over the shoulders are drawn in front.
#include <cmath>

#include "tools/art/Body.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/items/ItemArts.h"

namespace tools {

namespace {

enum class Back { None, Long, Bob, Curly, Ponytail, Pigtails, Puffs, LongCurly };
enum class Fringe { Straight, Side, Curtain, Back };
enum class Extra { None, Bun, Braid, Locks, Bow, Flowers };

struct Style {
  Back BackShape;
  Fringe Front;
  Extra Add;
};

std::vector<Pt> Mirror(const std::vector<Pt>& _half) {
  std::vector<Pt> all = _half;
  for (size_t i = _half.size(); i-- > 0;) {
    Pt m = body::M(_half[i]);
    if (std::abs(m.x - _half[i].x) < 0.5) continue;
    all.push_back(m);
  }
  return all;
}

// Bumpy outline for curls: the points alternate in and out along a smooth blob.
std::vector<Pt> Curls(double _cx, double _cy, double _rx, double _ry, int _n, double _bump, double _from, double _to) {
  std::vector<Pt> pts;
  // Full turns only: the last point would repeat the first.
  for (int i = 0; i < _n; ++i) {
    double a = _from + (_to - _from) * i / _n;
    double r = 1 + (i % 2 ? _bump : 0);
    pts.push_back({_cx + std::cos(a) * _rx * r, _cy + std::sin(a) * _ry * r});
  }
  return pts;
}

void BackPath(cairo_t* _cr, Back _back) {
  constexpr double PI = 3.14159265358979;
  switch (_back) {
    case Back::None: break;
    case Back::Long:
      path::Smooth(_cr, Mirror({{400, 58}, {290, 80}, {215, 190}, {196, 380}, {200, 600}, {214, 790}, {270, 818}, {330, 790}, {400, 770}}), 0.9);
      break;
    case Back::Bob:
      path::Smooth(_cr, Mirror({{400, 60}, {290, 84}, {226, 190}, {218, 340}, {232, 450}, {290, 478}, {400, 470}}), 0.9);
      break;
    case Back::Curly: {
      auto pts = Curls(400, 300, 215, 250, 24, 0.07, PI * 0.5, PI * 2.5);
      path::Smooth(_cr, pts, 1.0);
      break;
    }
    case Back::LongCurly: {
      auto pts = Curls(400, 420, 225, 380, 28, 0.06, PI * 0.5, PI * 2.5);
      path::Smooth(_cr, pts, 1.0);
      break;
    }
    case Back::Ponytail:
      path::Smooth(_cr, Mirror({{400, 70}, {300, 86}, {240, 190}, {236, 300}, {260, 330}, {400, 320}}), 0.9);
      path::Smooth(_cr, {{520, 120}, {600, 150}, {640, 300}, {630, 480}, {600, 620}, {580, 560}, {590, 400}, {560, 250}}, 0.9);
      break;
    case Back::Pigtails:
      path::Smooth(_cr, Mirror({{400, 70}, {300, 86}, {240, 190}, {236, 300}, {260, 330}, {400, 320}}), 0.9);
      for (int side : {-1, 1}) {
        std::vector<Pt> tail = {{250, 200}, {200, 230}, {170, 360}, {180, 520}, {210, 600}, {228, 500}, {236, 360}, {262, 250}};
        if (side > 0)
          for (auto& p : tail) p = body::M(p);
        path::Smooth(_cr, tail, 0.9);
      }
      break;
    case Back::Puffs:
      path::Smooth(_cr, Mirror({{400, 80}, {300, 90}, {244, 190}, {238, 300}, {260, 330}, {400, 320}}), 0.9);
      break;
  }
}

void FrontPath(cairo_t* _cr, Fringe _fringe) {
  std::vector<Pt> outer = {{252, 320}, {242, 210}, {272, 126}, {400, 78}, {528, 126}, {558, 210}, {548, 320}};
  std::vector<Pt> inner;
  switch (_fringe) {
    case Fringe::Straight:
      inner = {{536, 300}, {530, 220}, {500, 196}, {450, 206}, {400, 200}, {350, 206}, {300, 196}, {270, 220}, {264, 300}};
      break;
    case Fringe::Side:
      inner = {{538, 290}, {520, 200}, {470, 170}, {400, 190}, {330, 230}, {284, 270}, {266, 310}};
      break;
    case Fringe::Curtain:
      inner = {{536, 300}, {514, 200}, {450, 156}, {404, 168}, {396, 168}, {350, 156}, {286, 200}, {264, 300}};
      break;
    case Fringe::Back:
      inner = {{534, 250}, {500, 160}, {400, 130}, {300, 160}, {266, 250}};
      break;
  }
  std::vector<Pt> all = outer;
  all.insert(all.end(), inner.begin(), inner.end());
  path::Smooth(_cr, all, 0.8);
}

void Strands(cairo_t* _cr, const Rgb& _hair, Fringe _fringe) {
  Rgb line = _hair.Outline().WithAlpha(0.45);
  StrokeLine(_cr, [&](cairo_t* cr) {
    for (double k : {-0.6, -0.2, 0.25, 0.65}) {
      cairo_move_to(cr, 400 + k * 60, 96);
      double endY = _fringe == Fringe::Straight ? 190 : _fringe == Fringe::Back ? 130 : 170;
      cairo_curve_to(cr, 400 + k * 120, 120, 400 + k * 150, 150, 400 + k * 150, endY);
    }
  }, line, 3);
  // A shine across the crown.
  StrokeLine(_cr, [](cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 400, 250, 150, 3.14159 * 1.3, 3.14159 * 1.5);
  }, Rgb{1, 1, 1, 0.28}, 10);
}

// Hair meets the face along its edges. Whatever the colours, a hairstyle must never read as a bald cap
// on any of the six skins, so every edge over the face gets two lines: a dark one the colour of the
// hair's outline, and just inside it a light sheen. One of the two always stands apart from the skin.
void EdgeContrast(cairo_t* _cr, const PathFn& _edge, const Rgb& _hair) {
  cairo_save(_cr);
  cairo_set_operator(_cr, CAIRO_OPERATOR_ATOP);  // only over the hair already drawn
  StrokeLine(_cr, _edge, _hair.Lighter(0.55).WithAlpha(0.75), 16);
  StrokeLine(_cr, _edge, _hair.Outline(), 5);
  cairo_restore(_cr);
}

class HairArt : public CategoryArt {
 public:
  UnitBox Region() const override { return {100, 0, 600, 960}; }
  // Hairstyles are shown on the face, so the picker shows how they frame it.
  UnitBox ThumbView() const override { return {160, 30, 480, 480}; }
  void DrawStyle(cairo_t* _cr, const Style& _s, const Rgb& _hair, const Rgb& _accent) const {
    Look look = Look::Of(_hair);
    look.ShadeX = -14;
    look.ShadeY = -16;
    look.ShadeAlpha = 0.55;
    // Behind: cut away wherever the body is, so it shows only round the head and shoulders.
    cairo_push_group(_cr);
    Paint(_cr, [&](cairo_t* cr) { BackPath(cr, _s.BackShape); }, look);
    if (_s.BackShape == Back::Long || _s.BackShape == Back::LongCurly) {
      StrokeLine(_cr, [](cairo_t* cr) {
        for (int side : {-1, 1})
          for (double k : {0.0, 28.0}) {
            double x = side < 0 ? 226 + k : 574 - k;
            cairo_move_to(cr, x, 300);
            cairo_curve_to(cr, x - side * 10, 450, x + side * 10, 600, x, 760);
          }
      }, _hair.Outline().WithAlpha(0.4), 3);
    }
    body::CutBackHairMask(_cr);
    EdgeContrast(_cr, [](cairo_t* cr) {
      body::HeadPath(cr);
      body::NeckPath(cr);
    }, _hair);
    cairo_pop_group_to_source(_cr);
    cairo_paint(_cr);

    if (_s.BackShape == Back::Puffs)
      for (int side : {-1, 1})
        Paint(_cr, [&](cairo_t* cr) { path::Smooth(cr, Curls(400 + side * 120.0, 96, 84, 78, 16, 0.08, 0, 6.2832), 1.0); }, look);
    if (_s.Add == Extra::Bun) Paint(_cr, [](cairo_t* cr) { path::Circle(cr, 400, 84, 56); }, look);
    if (_s.Add == Extra::Locks || _s.Add == Extra::Braid) {
      for (int side : {-1, 1}) {
        if (_s.Add == Extra::Braid && side < 0) continue;
        std::vector<Pt> spine = {{262, 250}, {248, 380}, {246, 500}, {258, 640}};
        std::vector<double> widths = {30, 30, 26, 14};
        if (side > 0)
          for (auto& p : spine) p = body::M(p);
        if (_s.Add == Extra::Braid) {
          for (int k = 0; k < 7; ++k) {
            double y = 300 + k * 56;
            Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, body::Mx(248) + (k % 2 ? 8 : -8), y, 32 - k * 1.5, 36); }, look);
          }
          Paint(_cr, [](cairo_t* cr) { path::Circle(cr, body::Mx(248), 700, 14); }, Look::Of(_accent));
        } else {
          // Locks fall in front of the cheeks, so they too get the two edge lines.
          auto lock = [&](cairo_t* cr) { path::Limb(cr, spine, widths); };
          cairo_push_group(_cr);
          Paint(_cr, lock, look);
          EdgeContrast(_cr, lock, _hair);
          cairo_pop_group_to_source(_cr);
          cairo_paint(_cr);
        }
      }
    }
    cairo_push_group(_cr);
    Paint(_cr, [&](cairo_t* cr) { FrontPath(cr, _s.Front); }, look);
    EdgeContrast(_cr, [&](cairo_t* cr) { FrontPath(cr, _s.Front); }, _hair);
    cairo_pop_group_to_source(_cr);
    cairo_paint(_cr);
    Strands(_cr, _hair, _s.Front);
    if (_s.BackShape == Back::Pigtails || _s.BackShape == Back::Ponytail) {
      for (int side : {-1, 1}) {
        if (_s.BackShape == Back::Ponytail && side < 0) continue;
        double x = _s.BackShape == Back::Ponytail ? 548 : (side < 0 ? 232 : 568);
        double y = _s.BackShape == Back::Ponytail ? 150 : 226;
        Paint(_cr, [&](cairo_t* cr) { path::Ellipse(cr, x, y, 20, 16); }, Look::Of(_accent).Line(3));
      }
    }
    if (_s.Add == Extra::Bow) Paint(_cr, [](cairo_t* cr) { path::Bow(cr, 470, 130, 100); }, Look::Of(_accent));
    if (_s.Add == Extra::Flowers)
      for (int k = 0; k < 3; ++k) DrawMotif(_cr, Motif::Flower, 300 + k * 34.0, 150 - k * 14.0, 34, _accent);
  }

  static Style StyleOf(const ItemLook& _look) {
    static const Style STYLES[] = {
        {Back::Long, Fringe::Side, Extra::Locks},     {Back::Bob, Fringe::Straight, Extra::None},
        {Back::Ponytail, Fringe::Back, Extra::None},  {Back::Pigtails, Fringe::Straight, Extra::None},
        {Back::Bob, Fringe::Back, Extra::Bun},        {Back::Puffs, Fringe::Back, Extra::None},
        {Back::Long, Fringe::Curtain, Extra::Braid},  {Back::LongCurly, Fringe::Curtain, Extra::None},
        {Back::Curly, Fringe::Side, Extra::Bow},      {Back::Long, Fringe::Straight, Extra::Flowers},
    };
    // Each theme starts at a different shape so the three of an event differ from the next event's.
    return STYLES[(_look.Slot * 3 + int(_look.Of->Kind) * 2) % 10];
  }
  void Draw(cairo_t* _cr, const ItemLook& _look) const override {
    const auto& hairs = _look.Of->Hair;
    Rgb hair = hairs[size_t(_look.Slot) % hairs.size()];
    DrawStyle(_cr, StyleOf(_look), hair, _look.Colors.Accent);
  }
  int ParticleSpot(const ItemLook& _look) const override {
    Style s = StyleOf(_look);
    bool longHair = s.BackShape == Back::Long || s.BackShape == Back::LongCurly || s.BackShape == Back::Pigtails ||
                    s.BackShape == Back::Ponytail || s.Add == Extra::Braid || s.Add == Extra::Locks;
    return longHair ? 1 : 0;
  }
  void DrawDefault(cairo_t* _cr) const override {
    DrawStyle(_cr, {Back::Curly, Fringe::Curtain, Extra::None}, Rgb::Hex("#3B2219"), Rgb::Hex("#FF6FAE"));
  }
  // The button shows a face wearing a hairstyle: hair alone, with the face cut out, reads poorly.
  void DrawIcon(cairo_t* _cr) const override {
    cairo_save(_cr);
    double k = 100.0 / 470;
    cairo_scale(_cr, k, k);
    cairo_translate(_cr, -165, 20);
    body::DrawHeadOnly(_cr, body::ModelOf(5));
    DrawFaceDefaults(_cr);
    Draw(_cr, LookFor(0, 4, SaltOf("Coafura")));
    cairo_restore(_cr);
  }
};

}  // namespace

std::unique_ptr<CategoryArt> MakeHairArt() { return std::make_unique<HairArt>(); }

}  // namespace tools
