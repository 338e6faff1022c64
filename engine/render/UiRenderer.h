#pragma once
// UiRenderer: draws every loaded scene into the device screen, once per frame in the Draw phase.
//
// Order is the hierarchy's: canvas roots by Canvas::RootsInDrawOrder, then depth-first, parents before
// children, siblings in order. Only active objects and enabled graphics draw; canvas groups multiply
// their alpha down the tree (a group that ignores its parents starts again from its own); rectangular
// masks clip their subtree to the intersection of their bounds (axis-aligned: the bounding box of a
// rotated mask is used).
//
// A frame draws only what changed: with no change marked (Activity) it draws and presents nothing; with
// one, it lists the graphics, compares them with the last frame's and redraws the regions where they
// differ, or the whole screen when the list changed shape or something it cannot compare changed.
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
  // Frames drawn and shown since start (a frame that changed nothing is not), and the pixels the last
  // one cleared and drew again (the whole screen, or the regions that changed).
  static int64_t FramesDrawn();
  static int64_t LastRedrawnPixels();
};

}  // namespace engine
