/*
 * Plain float and integer value types with constexpr arithmetic, passed around by copy and holding
 * no shared state. Equality is defaulted and so compares members exactly, without a tolerance. The
 * Lerp functions don't clamp their factor, so a value outside 0..1 extrapolates.
 */
#pragma once
// Small value types shared by every module: vectors, colours, rectangles.
// UI space is y-up (origin bottom-left), and so are screen points.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float _x, float _y) : x(_x), y(_y) {}
  constexpr Vector2 operator+(Vector2 _o) const { return {x + _o.x, y + _o.y}; }
  constexpr Vector2 operator-(Vector2 _o) const { return {x - _o.x, y - _o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float _s) const { return {x * _s, y * _s}; }
  constexpr Vector2 operator/(float _s) const { return {x / _s, y / _s}; }
  constexpr Vector2& operator+=(Vector2 _o) { x += _o.x; y += _o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 _o) { x -= _o.x; y -= _o.y; return *this; }
  constexpr bool operator==(const Vector2&) const = default;
  // Multiplies component by component, unlike operator*, which takes a single factor: (2, 3) and
  // (4, 5) give (8, 15).
  static constexpr Vector2 Scale(Vector2 _a, Vector2 _b) { return {_a.x * _b.x, _a.y * _b.y}; }
  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr Vector2 Lerp(Vector2 _a, Vector2 _b, float _t) { return _a + (_b - _a) * _t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float _x, float _y, float _z = 0) : x(_x), y(_y), z(_z) {}
  // Not explicit, so a Vector2 can be passed wherever a Vector3 is expected, with z becoming 0;
  // XY() goes back and drops z.
  constexpr Vector3(Vector2 _v) : x(_v.x), y(_v.y), z(0) {}
  constexpr Vector3 operator+(Vector3 _o) const { return {x + _o.x, y + _o.y, z + _o.z}; }
  constexpr Vector3 operator-(Vector3 _o) const { return {x - _o.x, y - _o.y, z - _o.z}; }
  constexpr Vector3 operator*(float _s) const { return {x * _s, y * _s, z * _s}; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 XY() const { return {x, y}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Lerp(Vector3 _a, Vector3 _b, float _t) { return _a + (_b - _a) * _t; }
};

// Linear colour with components 0..1.
struct Color {
  // The default is opaque white, which leaves another colour unchanged when multiplied with it.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float _r, float _g, float _b, float _a = 1) : r(_r), g(_g), b(_b), a(_a) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& _o) const { return {r * _o.r, g * _o.g, b * _o.b, a * _o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Transparent black, not transparent white: Lerp from White to Clear at 0.5 gives (0.5, 0.5,
  // 0.5, 0.5), so the colour darkens while it fades.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Lerp(Color _a, Color _b, float _t) {
    return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t, _a.a + (_b.a - _a.a) * _t};
  }
  // Clamps first, so out-of-range components cannot wrap around in the byte. lround rounds halves
  // away from zero: 0.5 becomes 127.5 and then 128, while 1.2 becomes 255.
  static uint8_t ToByte(float _v) { return uint8_t(std::lround(std::clamp(_v, 0.f, 1.f) * 255.f)); }
};

// Axis-aligned rectangle: position of the lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float _x, float _y, float _w, float _h) : x(_x), y(_y), width(_w), height(_h) {}
  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // The lower and left edges are inside, the upper and right ones are not, so a point on the
  // border shared by two adjacent rectangles belongs to just one. With x = 0 and width = 10, 0 is
  // inside and 10 is outside; a rectangle of zero width or height contains nothing.
  constexpr bool Contains(Vector2 _p) const { return _p.x >= x && _p.x < x + width && _p.y >= y && _p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

// Integer rectangle in pixels.
struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

}  // namespace engine
