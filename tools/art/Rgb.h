#pragma once
// A drawing colour with straight alpha, and the few colour operations the art uses to derive one shade,
// one highlight and a soft outline from a fill.
#include <algorithm>
#include <cstdint>
#include <string>

namespace tools {

struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;

  static Rgb Hex(const char* _hex);  // "#RRGGBB" or "#RRGGBBAA"
  Rgb Darker(double _f) const { return {r * (1 - _f), g * (1 - _f), b * (1 - _f), a}; }
  Rgb Lighter(double _f) const { return {r + (1 - r) * _f, g + (1 - g) * _f, b + (1 - b) * _f, a}; }
  Rgb WithAlpha(double _a) const { return {r, g, b, _a}; }
  static Rgb Mix(const Rgb& _x, const Rgb& _y, double _t) {
    return {_x.r + (_y.r - _x.r) * _t, _x.g + (_y.g - _x.g) * _t, _x.b + (_y.b - _x.b) * _t, _x.a + (_y.a - _x.a) * _t};
  }
  // Outlines are the fill, darker and a touch more saturated, never black: the soft look of the art.
  Rgb Outline() const;
  Rgb Shade() const { return Darker(0.2); }
  double Luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};

}  // namespace tools
