/*
 * Fits the device screen into a window and maps points both ways, flipping y between the two.
 */
#include "engine/render/Letterbox.h"

#include <cmath>

namespace engine {

Letterbox Letterbox::Fit(int _outputWidth, int _outputHeight, int _screenWidth, int _screenHeight) {
  Letterbox l;
  l.ScreenWidth = _screenWidth;
  l.ScreenHeight = _screenHeight;
  // Dest stays empty here, which WindowToScreen answers with the origin instead of dividing by
  // zero.
  if (_outputWidth <= 0 || _outputHeight <= 0 || _screenWidth <= 0 || _screenHeight <= 0) return l;
  // The tighter axis decides: a 1080 x 1920 screen in a 1920 x 1080 window scales by 0.5625 to 608
  // x 1080, at x 656.
  double scale = std::min(double(_outputWidth) / _screenWidth, double(_outputHeight) / _screenHeight);
  int w = int(std::lround(_screenWidth * scale)), h = int(std::lround(_screenHeight * scale));
  l.Dest = {(_outputWidth - w) / 2, (_outputHeight - h) / 2, w, h};
  return l;
}

Vector2 Letterbox::WindowToScreen(float _x, float _y) const {
  if (Dest.width <= 0 || Dest.height <= 0) return {0, 0};
  float sx = (_x - float(Dest.x)) * float(ScreenWidth) / float(Dest.width);
  float syDown = (_y - float(Dest.y)) * float(ScreenHeight) / float(Dest.height);
  return {sx, float(ScreenHeight) - syDown};
}

Vector2 Letterbox::ScreenToWindow(Vector2 _screen) const {
  if (ScreenWidth <= 0 || ScreenHeight <= 0) return {0, 0};
  float x = float(Dest.x) + _screen.x * float(Dest.width) / float(ScreenWidth);
  float y = float(Dest.y) + (float(ScreenHeight) - _screen.y) * float(Dest.height) / float(ScreenHeight);
  return {x, y};
}

}  // namespace engine
