#pragma once
// Where a control is on the page's canvas, so a browser test can tap it with the browser's own
// touchscreen (the touch then travels the real way: browser, SDL, Input, raycast). The lookup is the
// script runner's: the first active object the path names (`until`), and a finger at its centre reaches
// it only when the front-most raycast target there is the object, a part of it or what holds it (`tap`).
//
// The page asks through dazzle_web_find(path) (browser build only), which answers in JSON:
//   null                                   no active object matches
//   {"path": "Canvas/Cover/Start", "x": 120, "y": 1800, "width": 840, "height": 200,
//    "centreX": 540, "centreY": 1900, "reachable": false, "coveredBy": "Click Blocker"}
// in canvas pixels (the canvas's drawing buffer, y down, origin top-left); "coveredBy" is the path of
// what a touch at the centre would land on instead, empty when nothing there takes touches. The answer
// holds between two frames (the frame loop runs nothing in between).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Letterbox.h"

namespace engine {

struct FoundControl {
  std::string Path;
  Rect Bounds;        // canvas pixels, y down: the box around the object's four corners
  Vector2 Centre;     // canvas pixels, y down: where the script runner would press
  bool Reachable = false;
  std::string CoveredBy;
};

class ControlFinder {
 public:
  // _fit places the device screen in the canvas (Display::CurrentLetterbox in the page).
  static std::optional<FoundControl> Find(std::string_view _path, const Letterbox& _fit);
  // The answer as the page receives it ("null" when nothing matches).
  static std::string Json(std::string_view _path, const Letterbox& _fit);
};

}  // namespace engine
