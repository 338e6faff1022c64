#pragma once
// Path builders in unit space. Each adds subpaths to the current path and never starts a new one, so a
// caller can combine them and fill once.
#include <cairo.h>

#include <functional>
#include <vector>

namespace tools {

struct Pt {
  double x = 0, y = 0;
};

using PathFn = std::function<void(cairo_t*)>;

namespace path {

// Catmull-Rom spline through the points, closed.
void Smooth(cairo_t* _cr, const std::vector<Pt>& _pts, double _tension = 1.0);
// Open spline through the points (for strokes).
void SmoothOpen(cairo_t* _cr, const std::vector<Pt>& _pts, double _tension = 1.0);
void Polygon(cairo_t* _cr, const std::vector<Pt>& _pts);
void Ellipse(cairo_t* _cr, double _cx, double _cy, double _rx, double _ry);
void Circle(cairo_t* _cr, double _cx, double _cy, double _r);
void RoundRect(cairo_t* _cr, double _x, double _y, double _w, double _h, double _r);
// A soft tube along a polyline whose half-width changes from point to point (arms, legs, sleeves).
void Limb(cairo_t* _cr, const std::vector<Pt>& _spine, const std::vector<double>& _widths);
void Heart(cairo_t* _cr, double _cx, double _cy, double _size);
void Star(cairo_t* _cr, double _cx, double _cy, double _outer, double _inner, int _points, double _rotation = 0);
// Rounded star: the soft five-pointed star of the stickers.
void SoftStar(cairo_t* _cr, double _cx, double _cy, double _outer, double _inner, int _points, double _rotation = 0);
void Flower(cairo_t* _cr, double _cx, double _cy, double _r, int _petals, double _rotation = 0);
void Leaf(cairo_t* _cr, double _cx, double _cy, double _length, double _width, double _angle);
void Drop(cairo_t* _cr, double _cx, double _cy, double _r);
void Bolt(cairo_t* _cr, double _cx, double _cy, double _size);
void Moon(cairo_t* _cr, double _cx, double _cy, double _r);
void Shell(cairo_t* _cr, double _cx, double _cy, double _size);
void Crown(cairo_t* _cr, double _cx, double _cy, double _w, double _h, int _points);
void Bow(cairo_t* _cr, double _cx, double _cy, double _size);
void Cloud(cairo_t* _cr, double _cx, double _cy, double _w, double _h);

// Mirror a path builder about the vertical line x = _axis (the body is symmetric about x = 400).
PathFn Mirrored(PathFn _fn, double _axis);

}  // namespace path
}  // namespace tools
