#include "engine/platform/web/ControlFinder.h"

#include <algorithm>

#include "engine/automation/JsonWriter.h"
#include "engine/automation/ObjectQuery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Raycaster.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/render/Display.h"
#endif

namespace engine {

std::optional<FoundControl> ControlFinder::Find(std::string_view _path, const Letterbox& _fit) {
  GameObject* target = ObjectQuery::Find(_path);
  if (!target) return std::nullopt;
  FoundControl found;
  found.Path = target->Path();

  Vector2 corners[4];
  target->Transform()->GetWorldCorners(corners);
  Vector2 centre = Screen::WorldToScreen((corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f);
  float left = 0, top = 0, right = 0, bottom = 0;
  for (int i = 0; i < 4; ++i) {
    Vector2 p = _fit.ScreenToWindow(Screen::WorldToScreen(corners[i]));
    left = i ? std::min(left, p.x) : p.x;
    right = i ? std::max(right, p.x) : p.x;
    top = i ? std::min(top, p.y) : p.y;
    bottom = i ? std::max(bottom, p.y) : p.y;
  }
  found.Bounds = {left, top, right - left, bottom - top};
  found.Centre = _fit.ScreenToWindow(centre);

  // The script runner's rule for a press: the touch lands on the target, a part of it, or what holds it
  // (a label's button); anything else in front covers it.
  GameObject* hit = Raycaster::Raycast(centre).Object;
  found.Reachable = hit && (hit == target || hit->IsChildOf(target) || target->IsChildOf(hit));
  if (!found.Reachable && hit) found.CoveredBy = hit->Path();
  return found;
}

std::string ControlFinder::Json(std::string_view _path, const Letterbox& _fit) {
  std::optional<FoundControl> found = Find(_path, _fit);
  if (!found) return "null";
  JsonWriter w;
  w.BeginObject();
  w.Key("path");
  w.String(found->Path);
  for (auto [key, value] : {std::pair{"x", found->Bounds.x}, {"y", found->Bounds.y}, {"width", found->Bounds.width},
                            {"height", found->Bounds.height}, {"centreX", found->Centre.x}, {"centreY", found->Centre.y}}) {
    w.Key(key);
    w.Number(value);
  }
  w.Key("reachable");
  w.Bool(found->Reachable);
  w.Key("coveredBy");
  w.String(found->CoveredBy);
  w.EndObject();
  return w.Text();
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's side (web/library.js wraps it as Module.dazzleFind). The answer lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dazzle_web_find(const char* _path) {
  static std::string answer;
  answer = engine::ControlFinder::Json(_path ? std::string_view(_path) : std::string_view(), engine::Display::CurrentLetterbox());
  return answer.c_str();
}

// Module.dazzleFind, the page's wrapper of the call above (web/library.js), set up before main runs.
extern "C" void dazzle_web_expose_find();
namespace {
[[maybe_unused]] const bool FIND_EXPOSED = (dazzle_web_expose_find(), true);
}  // namespace
#endif
