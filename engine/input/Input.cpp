#include "engine/input/Input.h"

#include <SDL.h>

#include "engine/core/Activity.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Screen.h"
#include "engine/input/EventSystem.h"

namespace engine {

void Input::Install() {
  if (handlerId) FrameLoop::RemoveHandler(handlerId);
  handlerId = FrameLoop::AddHandler(FramePhase::Input, &Input::ProcessFrame);
  Activity::AddSource(&Input::NextFrameIn);
}

// Fed input is dispatched in the next frame. A pressed pointer keeps frames coming while it is down:
// what holds it (a drag, a press that grows with time) may follow it every frame without a new event.
double Input::NextFrameIn() {
  return !queue.empty() || backPending || backKeyDown || primaryDown ? 0 : Activity::NEVER;
}

void Input::Reset() {
  queue.clear();
  processing.clear();
  EventSystem::Reset();
  multiTouch = true;
  backPending = backKeyDown = false;
  primaryDown = false;
  primaryId = 0;
  pointerPosition = {};
}

void Input::FeedPointerDown(int64_t _id, Vector2 _screen) { queue.push_back({Kind::Down, _id, _screen}); }

void Input::FeedPointerMove(int64_t _id, Vector2 _screen) {
  // Several moves in one frame are one move: handlers see the latest position once per frame.
  if (!queue.empty() && queue.back().What == Kind::Move && queue.back().Id == _id) {
    queue.back().Position = _screen;
    return;
  }
  queue.push_back({Kind::Move, _id, _screen});
}

void Input::FeedPointerUp(int64_t _id, Vector2 _screen) { queue.push_back({Kind::Up, _id, _screen}); }

void Input::FeedBackKey() { backPending = true; }

// With multi-touch off, only the pointer that went down first counts until it lifts. The pointer's
// position is tracked for the primary pointer (or any pointer while none is down).
bool Input::Accept(const Raw& _raw) {
  if (primaryDown && _raw.Id != primaryId) return multiTouch;
  switch (_raw.What) {
    case Kind::Down:
      if (!primaryDown) {
        primaryDown = true;
        primaryId = _raw.Id;
      }
      break;
    case Kind::Move:
      break;
    case Kind::Up:
      if (primaryDown && _raw.Id == primaryId) primaryDown = false;
      break;
  }
  pointerPosition = _raw.Position;
  return true;
}

void Input::ProcessFrame() {
  backKeyDown = backPending;
  backPending = false;
  // What a press, a release or the back key sets off is drawn even if a handler forgot to say so; moves
  // alone draw only what they change (a pointer passing over an idle screen draws nothing).
  if (backKeyDown) Activity::MarkChanged();
  // Handlers may feed more input (a script step, a test); that waits for the next frame.
  processing.swap(queue);
  for (const Raw& r : processing) {
    if (!Accept(r)) continue;
    if (r.What != Kind::Move) Activity::MarkChanged();
    switch (r.What) {
      case Kind::Down: EventSystem::PointerDown(r.Id, r.Position); break;
      case Kind::Move: EventSystem::PointerMove(r.Id, r.Position); break;
      case Kind::Up: EventSystem::PointerUp(r.Id, r.Position); break;
    }
  }
  processing.clear();
}

namespace {

Vector2 Stretched(Vector2 _window, SDL_Window* _w) {
  int ww = 0, wh = 0;
  if (_w) SDL_GetWindowSize(_w, &ww, &wh);
  if (ww <= 0 || wh <= 0) return {_window.x, float(Screen::Height()) - _window.y};
  return {_window.x * float(Screen::Width()) / float(ww), float(Screen::Height()) - _window.y * float(Screen::Height()) / float(wh)};
}

SDL_Window* WindowOf(Uint32 _windowId) {
  SDL_Window* w = _windowId ? SDL_GetWindowFromID(_windowId) : nullptr;
  if (!w) w = SDL_GetMouseFocus();
  if (!w) w = SDL_GetKeyboardFocus();
  return w;
}

}  // namespace

bool Input::HandleSdlEvent(const SDL_Event& _e, const WindowToScreen& _map) {
  auto map = [&](float _x, float _y, SDL_Window* _w) { return _map ? _map({_x, _y}) : Stretched({_x, _y}, _w); };
  switch (_e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse clicks; the finger events already carry them.
      if (_e.button.which == SDL_TOUCH_MOUSEID || _e.button.button != SDL_BUTTON_LEFT) return false;
      Vector2 p = map(float(_e.button.x), float(_e.button.y), WindowOf(_e.button.windowID));
      if (_e.type == SDL_MOUSEBUTTONDOWN) FeedPointerDown(MOUSE_POINTER_ID, p);
      else FeedPointerUp(MOUSE_POINTER_ID, p);
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (_e.motion.which == SDL_TOUCH_MOUSEID) return false;
      FeedPointerMove(MOUSE_POINTER_ID, map(float(_e.motion.x), float(_e.motion.y), WindowOf(_e.motion.windowID)));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (_e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;  // mouse reported as touch
      SDL_Window* w = WindowOf(_e.tfinger.windowID);
      int ww = 0, wh = 0;
      if (w) SDL_GetWindowSize(w, &ww, &wh);
      // Finger positions are fractions of the window.
      Vector2 p = map(_e.tfinger.x * float(ww), _e.tfinger.y * float(wh), w);
      int64_t id = int64_t(_e.tfinger.fingerId);
      if (_e.type == SDL_FINGERDOWN) FeedPointerDown(id, p);
      else if (_e.type == SDL_FINGERUP) FeedPointerUp(id, p);
      else FeedPointerMove(id, p);
      return true;
    }
    case SDL_KEYDOWN:
      if (_e.key.repeat) return false;
      if (_e.key.keysym.sym == SDLK_ESCAPE || _e.key.keysym.sym == SDLK_AC_BACK) {
        FeedBackKey();
        return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace engine
