#pragma once
// ScreenCapture: reads pixels of the drawn frame into a texture.
//
// The frame stays in the screen texture after drawing, so anything that runs after the Draw phase (a
// task resumed at the end of the frame, or a request made with Request) reads exactly what was drawn.
// Rectangles are in screen pixels, y up; the texture's row 0 is the rectangle's bottom row.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/io/Texture.h"

namespace engine {

class ScreenCapture {
 public:
  // Reads _rect of the last drawn frame into _into at (0, 0). _into is reused when it is RGB24 and large
  // enough (so a capture texture made once keeps its identity), otherwise it becomes RGB24 of the
  // rectangle's size. Applies the texture. Fails (false, texture untouched) without a display or when
  // _rect is empty or not inside the screen.
  static bool ReadPixels(RectInt _rect, Texture& _into);

  // Reads _rect at the end of the current frame and hands over a new texture (nullptr on failure).
  static void Request(RectInt _rect, std::function<void(std::shared_ptr<Texture>)> _done);
  // Runs the requests made so far (the frame loop's EndOfFrame phase, installed by UiRenderer).
  static void ProcessRequests();
};

}  // namespace engine
