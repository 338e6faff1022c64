#pragma once
// The device screen the game plays: its size in pixels, its safe area, and the canvas that UI space maps
// onto. UI ("world") space is canvas units, y up, origin at the bottom-left of the screen; one canvas unit
// is CanvasScale() pixels. Screen points are pixels, y up, origin bottom-left.
#include <cstdint>

#include "engine/core/Activity.h"
#include "engine/core/Math.h"

namespace engine {

class Screen {
 public:
  static int Width() { return width; }
  static int Height() { return height; }
  static Rect SafeArea() { return safeArea; }
  static float CanvasScale() { return canvasScale; }
  static Vector2 CanvasSize() { return {width / canvasScale, height / canvasScale}; }

  // Set by the app at start (and by tests). The canvas is scaled so that its height is _referenceHeight.
  static void Set(int _width, int _height, Rect _safeArea, float _referenceHeight) {
    width = _width;
    height = _height;
    safeArea = _safeArea;
    canvasScale = _referenceHeight > 0 ? float(_height) / _referenceHeight : 1.f;
    ++generation;
    Activity::MarkRedrawAll();
  }
  // Changes whenever Set is called, so cached layout knows the canvas moved.
  static uint64_t Generation() { return generation; }

  static Vector2 ScreenToWorld(Vector2 _screen) { return _screen / canvasScale; }
  static Vector2 WorldToScreen(Vector2 _world) { return _world * canvasScale; }

 private:
  static inline int width = 1080;
  static inline int height = 1920;
  static inline Rect safeArea{0, 0, 1080, 1920};
  static inline float canvasScale = 1.f;
  static inline uint64_t generation = 1;
};

}  // namespace engine
