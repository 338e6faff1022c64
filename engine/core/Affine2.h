#pragma once
// 2D affine transform (rotation, scale, translation) used for world placement of rectangles.
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Affine2 {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 Trs(Vector2 _t, float _degrees, Vector2 _s) {
    float r = _degrees * float(M_PI) / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * _s.x, sn * _s.x, -sn * _s.y, cs * _s.y, _t.x, _t.y};
  }
  Vector2 Apply(Vector2 _p) const { return {a * _p.x + c * _p.y + tx, b * _p.x + d * _p.y + ty}; }
  Vector2 ApplyVector(Vector2 _v) const { return {a * _v.x + c * _v.y, b * _v.x + d * _v.y}; }
  Affine2 operator*(const Affine2& _o) const {
    return {a * _o.a + c * _o.b, b * _o.a + d * _o.b, a * _o.c + c * _o.d, b * _o.c + d * _o.d,
            a * _o.tx + c * _o.ty + tx, b * _o.tx + d * _o.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  Affine2 Inverse() const {
    float det = Determinant();
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Rotation in degrees 0..360 and scale, assuming no shear (true for rotate-and-scale chains with
  // uniform scales, which is what the UI uses).
  float RotationDegrees() const {
    float deg = std::atan2(b, a) * 180.f / float(M_PI);
    return deg < 0 ? deg + 360.f : deg;
  }
  Vector2 Scale() const {
    float sx = std::sqrt(a * a + b * b);
    float sy = Determinant() / (sx == 0 ? 1 : sx);
    return {sx, sy};
  }
};

}  // namespace engine
