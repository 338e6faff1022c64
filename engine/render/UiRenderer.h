#pragma once
// UiRenderer: draws every loaded scene into the device screen, once per frame in the Draw phase.
//
// Order is the hierarchy's: canvas roots by Canvas::RootsInDrawOrder, then depth-first, parents before
// children, siblings in order. Only active objects and enabled graphics draw; canvas groups multiply
// their alpha down the tree (a group that ignores its parents starts again from its own); rectangular
// masks clip their subtree to the intersection of their bounds (axis-aligned: the bounding box of a
// rotated mask is used).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
struct DrawContext;

class UiRenderer {
 public:
  // Hooks drawing into the frame loop's Draw phase and screen captures into EndOfFrame. Calling it again
  // replaces the earlier hooks.
  static void Install();
  static void Uninstall();

  // Clears, draws all scenes and shows the frame, when something drawn changed before this frame's Draw
  // phase (Activity::FrameDraws); otherwise the last frame stays on screen. Does nothing without an open
  // Display.
  static void RenderFrame();
  // Draws all scenes into the current target without clearing or presenting (benchmarks).
  static void DrawScenes();

  static void SetClearColor(Color _color);

  // Statistics of the last frame drawn: SDL_RenderGeometry calls and graphics drawn.
  static int LastDrawCalls();
  static int LastGraphicsDrawn();
  // Frames drawn and shown since start (a frame that changed nothing is not).
  static int64_t FramesDrawn();
};

}  // namespace engine
