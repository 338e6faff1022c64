/*
 * Builds outlines from points, arcs and Bezier curves, leaving them on the context's current path
 * for the caller to fill, stroke or clip. The free-form shapes go through Smooth or SmoothOpen,
 * the straight-edged ones through Polygon and the round ones mostly through Ellipse. Where a
 * builder moves or scales the context it restores the transform before returning; the path keeps
 * its place, and a later stroke has an even width.
 */
#include "tools/art/Path.h"

#include <cmath>

namespace tools::path {

namespace {

constexpr double PI = 3.14159265358979323846;

// Converts one Catmull-Rom span, p1 to p2, to a Bezier curve; the current point must already be
// p1. The neighbours p0 and p3 set the direction at the ends. With tension 1 and points (0,0),
// (6,0), (12,6), (18,6), the control points are (8,1) and (10,5). Tension 0 puts them on the ends,
// giving a straight line.
void CatmullSegment(cairo_t* _cr, const Pt& _p0, const Pt& _p1, const Pt& _p2, const Pt& _p3, double _t) {
  double k = _t / 6.0;
  cairo_curve_to(_cr, _p1.x + (_p2.x - _p0.x) * k, _p1.y + (_p2.y - _p0.y) * k, _p2.x - (_p3.x - _p1.x) * k,
                 _p2.y - (_p3.y - _p1.y) * k, _p2.x, _p2.y);
}

}  // namespace

void Smooth(cairo_t* _cr, const std::vector<Pt>& _pts, double _tension) {
  size_t n = _pts.size();
  if (n < 3) return;
  cairo_move_to(_cr, _pts[0].x, _pts[0].y);
  // Indices wrap round the loop, and adding n - 1 avoids going below zero in unsigned arithmetic.
  // With five points, the first span uses points 4, 0, 1 and 2.
  for (size_t i = 0; i < n; ++i)
    CatmullSegment(_cr, _pts[(i + n - 1) % n], _pts[i], _pts[(i + 1) % n], _pts[(i + 2) % n], _tension);
  cairo_close_path(_cr);
}

void SmoothOpen(cairo_t* _cr, const std::vector<Pt>& _pts, double _tension) {
  size_t n = _pts.size();
  if (n < 2) return;
  cairo_move_to(_cr, _pts[0].x, _pts[0].y);
  for (size_t i = 0; i + 1 < n; ++i) {
    // An open line has no neighbour beyond its ends, so the end point stands in for it.
    const Pt& p0 = i == 0 ? _pts[0] : _pts[i - 1];
    const Pt& p3 = i + 2 < n ? _pts[i + 2] : _pts[n - 1];
    CatmullSegment(_cr, p0, _pts[i], _pts[i + 1], p3, _tension);
  }
}

void Polygon(cairo_t* _cr, const std::vector<Pt>& _pts) {
  if (_pts.empty()) return;
  cairo_move_to(_cr, _pts[0].x, _pts[0].y);
  for (size_t i = 1; i < _pts.size(); ++i) cairo_line_to(_cr, _pts[i].x, _pts[i].y);
  cairo_close_path(_cr);
}

void Ellipse(cairo_t* _cr, double _cx, double _cy, double _rx, double _ry) {
  // A zero radius would give cairo a scale it cannot invert and put the context in an error state.
  if (_rx <= 0 || _ry <= 0) return;
  cairo_save(_cr);
  cairo_translate(_cr, _cx, _cy);
  cairo_scale(_cr, _rx, _ry);
  // Without a new subpath, the arc would be joined by a line to wherever the path last ended.
  cairo_new_sub_path(_cr);
  cairo_arc(_cr, 0, 0, 1, 0, 2 * PI);
  cairo_close_path(_cr);
  cairo_restore(_cr);
}

void Circle(cairo_t* _cr, double _cx, double _cy, double _r) { Ellipse(_cr, _cx, _cy, _r, _r); }

void RoundRect(cairo_t* _cr, double _x, double _y, double _w, double _h, double _r) {
  // The radius is held to half the shorter side so the corners cannot overlap: a 40 by 10 box
  // asked for 8 gets 5. Cairo then joins the four corner arcs with straight edges.
  _r = std::min({_r, _w / 2, _h / 2});
  cairo_new_sub_path(_cr);
  cairo_arc(_cr, _x + _w - _r, _y + _r, _r, -PI / 2, 0);
  cairo_arc(_cr, _x + _w - _r, _y + _h - _r, _r, 0, PI / 2);
  cairo_arc(_cr, _x + _r, _y + _h - _r, _r, PI / 2, PI);
  cairo_arc(_cr, _x + _r, _y + _r, _r, PI, 1.5 * PI);
  cairo_close_path(_cr);
}

// Offsets the spine to both sides by the half-width at each point, adds a rounded tip at both ends
// and smooths the resulting loop. _widths needs at least as many entries as _spine. A spine from
// (0,0) to (0,100) with widths of 10 gets sides at x = -10 and 10 and tips at y = -8 and 108.
void Limb(cairo_t* _cr, const std::vector<Pt>& _spine, const std::vector<double>& _widths) {
  size_t n = _spine.size();
  if (n < 2) return;
  std::vector<Pt> left, right;
  for (size_t i = 0; i < n; ++i) {
    // The direction at a joint runs from the previous point to the next, so the sides turn
    // gradually through a bend. At the ends it is that of the single segment there.
    Pt a = _spine[i == 0 ? 0 : i - 1], b = _spine[i + 1 < n ? i + 1 : n - 1];
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // Coinciding points give no direction; dividing by 1 leaves a zero offset instead of NaN.
    if (len == 0) len = 1;
    double nx = -dy / len, ny = dx / len, w = _widths[i];
    left.push_back({_spine[i].x + nx * w, _spine[i].y + ny * w});
    right.push_back({_spine[i].x - nx * w, _spine[i].y - ny * w});
  }
  auto cap = [&](size_t i, size_t j, double sign) {
    double dx = _spine[i].x - _spine[j].x, dy = _spine[i].y - _spine[j].y, len = std::hypot(dx, dy);
    if (len == 0) len = 1;
    return Pt{_spine[i].x + dx / len * _widths[i] * 0.8 * sign, _spine[i].y + dy / len * _widths[i] * 0.8 * sign};
  };
  std::vector<Pt> outline;
  for (auto& p : left) outline.push_back(p);
  outline.push_back(cap(n - 1, n - 2, 1));
  // Back along the other side in reverse, so the outline goes round the limb without crossing
  // itself.
  for (size_t i = n; i-- > 0;) outline.push_back(right[i]);
  outline.push_back(cap(0, 1, 1));
  Smooth(_cr, outline, 0.9);
}

void Heart(cairo_t* _cr, double _cx, double _cy, double _s) {
  // Centred on its box: _s is the full width.
  double h = _s * 0.5;
  // Starts at the bottom tip and runs up the left side to the notch and down the right. For a
  // width of 20, the tip is 9.5 below the centre and the notch 5 above it.
  cairo_move_to(_cr, _cx, _cy + h * 0.95);
  cairo_curve_to(_cr, _cx - h * 0.55, _cy + h * 0.55, _cx - h * 1.05, _cy + h * 0.1, _cx - h * 1.0, _cy - h * 0.35);
  cairo_curve_to(_cr, _cx - h * 0.95, _cy - h * 0.85, _cx - h * 0.25, _cy - h * 1.0, _cx, _cy - h * 0.5);
  cairo_curve_to(_cr, _cx + h * 0.25, _cy - h * 1.0, _cx + h * 0.95, _cy - h * 0.85, _cx + h * 1.0, _cy - h * 0.35);
  cairo_curve_to(_cr, _cx + h * 1.05, _cy + h * 0.1, _cx + h * 0.55, _cy + h * 0.55, _cx, _cy + h * 0.95);
  cairo_close_path(_cr);
}

void Star(cairo_t* _cr, double _cx, double _cy, double _outer, double _inner, int _points, double _rotation) {
  std::vector<Pt> pts;
  for (int i = 0; i < _points * 2; ++i) {
    // Starting at -PI/2 points the first tip up, since y grows downwards. Tips and inner corners
    // alternate every PI / _points, which is 36 degrees for five points.
    double a = -PI / 2 + _rotation + PI * i / _points;
    double r = i % 2 ? _inner : _outer;
    pts.push_back({_cx + std::cos(a) * r, _cy + std::sin(a) * r});
  }
  Polygon(_cr, pts);
}

void SoftStar(cairo_t* _cr, double _cx, double _cy, double _outer, double _inner, int _points, double _rotation) {
  std::vector<Pt> pts;
  for (int i = 0; i < _points * 2; ++i) {
    double a = -PI / 2 + _rotation + PI * i / _points;
    double r = i % 2 ? _inner : _outer;
    pts.push_back({_cx + std::cos(a) * r, _cy + std::sin(a) * r});
  }
  Smooth(_cr, pts, 0.35);
}

void Flower(cairo_t* _cr, double _cx, double _cy, double _r, int _petals, double _rotation) {
  // Petal centres sit at _r - pr, so the outer edge of the flower lands exactly on _r. For a
  // radius of 15 and five petals, circles of radius 7.5 sit 7.5 from the centre and overlap.
  double pr = _r * (_petals <= 5 ? 0.5 : 0.42);
  for (int i = 0; i < _petals; ++i) {
    double a = _rotation + 2 * PI * i / _petals;
    Circle(_cr, _cx + std::cos(a) * (_r - pr), _cy + std::sin(a) * (_r - pr), pr);
  }
}

void Leaf(cairo_t* _cr, double _cx, double _cy, double _length, double _width, double _angle) {
  cairo_save(_cr);
  cairo_translate(_cr, _cx, _cy);
  cairo_rotate(_cr, _angle);
  double l = _length / 2, w = _width / 2;
  cairo_move_to(_cr, -l, 0);
  // A curve reaches three quarters of the way to its control points, so 1.3 times the half-width
  // gives a bulge of 0.975 of it.
  cairo_curve_to(_cr, -l * 0.4, -w * 1.3, l * 0.4, -w * 1.3, l, 0);
  cairo_curve_to(_cr, l * 0.4, w * 1.3, -l * 0.4, w * 1.3, -l, 0);
  cairo_close_path(_cr);
  cairo_restore(_cr);
}

void Drop(cairo_t* _cr, double _cx, double _cy, double _r) {
  cairo_move_to(_cr, _cx, _cy - _r * 1.6);
  cairo_curve_to(_cr, _cx + _r * 0.4, _cy - _r * 0.9, _cx + _r, _cy - _r * 0.4, _cx + _r, _cy + _r * 0.1);
  cairo_curve_to(_cr, _cx + _r, _cy + _r * 0.7, _cx + _r * 0.55, _cy + _r, _cx, _cy + _r);
  cairo_curve_to(_cr, _cx - _r * 0.55, _cy + _r, _cx - _r, _cy + _r * 0.7, _cx - _r, _cy + _r * 0.1);
  cairo_curve_to(_cr, _cx - _r, _cy - _r * 0.4, _cx - _r * 0.4, _cy - _r * 0.9, _cx, _cy - _r * 1.6);
  cairo_close_path(_cr);
}

void Bolt(cairo_t* _cr, double _cx, double _cy, double _s) {
  double k = _s / 2;
  Polygon(_cr, {{_cx + k * 0.2, _cy - k}, {_cx - k * 0.55, _cy + k * 0.1}, {_cx - k * 0.02, _cy + k * 0.1},
                {_cx - k * 0.25, _cy + k}, {_cx + k * 0.6, _cy - k * 0.15}, {_cx + k * 0.05, _cy - k * 0.15}});
}

void Moon(cairo_t* _cr, double _cx, double _cy, double _r) {
  cairo_new_sub_path(_cr);
  cairo_arc(_cr, _cx, _cy, _r, PI * 0.35, PI * 1.65);
  // The inner arc must run backwards, from top to bottom through its left side, to hollow out the
  // disc. Run forwards, it would go round the right side.
  cairo_arc_negative(_cr, _cx + _r * 0.45, _cy - _r * 0.05, _r * 0.78, PI * 1.45, PI * 0.55);
  cairo_close_path(_cr);
}

void Shell(cairo_t* _cr, double _cx, double _cy, double _s) {
  double w = _s / 2;
  cairo_move_to(_cr, _cx, _cy + w * 0.8);
  cairo_curve_to(_cr, _cx - w * 0.5, _cy + w * 0.6, _cx - w * 1.1, _cy + w * 0.1, _cx - w, _cy - w * 0.3);
  cairo_curve_to(_cr, _cx - w * 0.8, _cy - w * 0.9, _cx + w * 0.8, _cy - w * 0.9, _cx + w, _cy - w * 0.3);
  cairo_curve_to(_cr, _cx + w * 1.1, _cy + w * 0.1, _cx + w * 0.5, _cy + w * 0.6, _cx, _cy + w * 0.8);
  cairo_close_path(_cr);
}

void Crown(cairo_t* _cr, double _cx, double _cy, double _w, double _h, int _points) {
  std::vector<Pt> pts;
  double x0 = _cx - _w / 2, y0 = _cy + _h / 2;
  pts.push_back({x0, y0});
  // Even steps are tips and odd ones valleys, with a tip at both ends, so _points counts the
  // valleys: 3 gives four tips. It must be at least 1 because t divides by it.
  for (int i = 0; i <= _points * 2; ++i) {
    double t = double(i) / (_points * 2);
    double y = i % 2 == 0 ? _cy - _h / 2 : _cy + _h * 0.05;
    pts.push_back({x0 + _w * t, y});
  }
  pts.push_back({x0 + _w, y0});
  Polygon(_cr, pts);
}

void Bow(cairo_t* _cr, double _cx, double _cy, double _s) {
  double k = _s / 2;
  Smooth(_cr, {{_cx, _cy}, {_cx - k * 0.6, _cy - k * 0.55}, {_cx - k, _cy - k * 0.4}, {_cx - k * 0.95, _cy + k * 0.4},
               {_cx - k * 0.6, _cy + k * 0.55}},
         0.8);
  Smooth(_cr, {{_cx, _cy}, {_cx + k * 0.6, _cy + k * 0.55}, {_cx + k * 0.95, _cy + k * 0.4}, {_cx + k, _cy - k * 0.4},
               {_cx + k * 0.6, _cy - k * 0.55}},
         0.8);
  // The knot winds the opposite way to the two loops it overlaps. Paint turns the pieces alike, so
  // they merge there instead of cancelling.
  Ellipse(_cr, _cx, _cy, k * 0.22, k * 0.28);
}

void Cloud(cairo_t* _cr, double _cx, double _cy, double _w, double _h) {
  double r = _h / 2;
  // Both side puffs bottom out at _cy + r, level with the lower edge of the box that ties them
  // together.
  Circle(_cr, _cx - _w * 0.28, _cy + r * 0.2, r * 0.8);
  Circle(_cr, _cx, _cy - r * 0.15, r);
  Circle(_cr, _cx + _w * 0.3, _cy + r * 0.25, r * 0.75);
  RoundRect(_cr, _cx - _w * 0.45, _cy, _w * 0.9, r, r * 0.5);
}

PathFn Mirrored(PathFn _fn, double _axis) {
  return [_fn, _axis](cairo_t* _cr) {
    cairo_save(_cr);
    // Maps x to 2 * _axis - x, so 300 becomes 500 about an axis of 400. Mirroring also reverses
    // the winding, which Paint evens out.
    cairo_translate(_cr, 2 * _axis, 0);
    cairo_scale(_cr, -1, 1);
    _fn(_cr);
    cairo_restore(_cr);
  };
}

}  // namespace tools::path
