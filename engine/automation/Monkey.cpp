// Sections: set-up and outcome; the frame; choosing; playing an action; quitting; the report.
#include "engine/automation/Monkey.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Component.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/IDragHandler.h"
#include "engine/input/Input.h"
#include "engine/input/Raycaster.h"
#include "engine/platform/Application.h"
#include "engine/render/Display.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

const char* NameOf(int _kind) {
  static const char* NAMES[] = {"tap", "tap at a point", "drag", "hold", "double tap", "back"};
  return NAMES[_kind];
}

// Every active object of every loaded scene, parents before children.
void Walk(GameObject* _o, std::vector<GameObject*>& _out) {
  if (!_o->ActiveInHierarchy()) return;
  _out.push_back(_o);
  for (GameObject* c : _o->Children()) Walk(c, _out);
}

std::vector<GameObject*> ActiveObjects() {
  std::vector<GameObject*> all;
  for (Scene* s : SceneManager::Scenes())
    for (GameObject* root : s->RootObjects()) Walk(root, all);
  return all;
}

Vector2 CentreOf(GameObject* _o) {
  Vector2 c[4];
  _o->Transform()->GetWorldCorners(c);
  return Screen::WorldToScreen((c[0] + c[1] + c[2] + c[3]) * 0.25f);
}

bool Reaches(const GameObject* _hit, const GameObject* _target) {
  return _hit && (_hit == _target || _hit->IsChildOf(_target) || _target->IsChildOf(_hit));
}

bool IsControl(GameObject* _o) {
  for (auto& c : _o->Components())
    if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->Enabled() && s->IsInteractable()) return true;
  return false;
}

bool IsDraggable(GameObject* _o) {
  for (auto& c : _o->Components())
    if (c->Enabled() && dynamic_cast<IDragHandler*>(c.get())) return true;
  return false;
}

bool IsWayOut(const GameObject& _o) {
  const std::string& n = _o.Name();
  return n.find("Back") != std::string::npos || n.find("Close") != std::string::npos;
}

void Bump(std::vector<std::pair<std::string, int>>& _counts, const std::string& _key) {
  for (auto& [k, n] : _counts)
    if (k == _key) {
      ++n;
      return;
    }
  _counts.emplace_back(_key, 1);
}

}  // namespace

// ---- set-up and outcome ----

Monkey::Monkey(double _seconds, uint32_t _seed) : seconds(_seconds), seed(_seed), rng(_seed) {
  logSink = Log::AddSink([this](LogLevel _level, std::string_view _text) {
    if (_level != LogLevel::Error || finished) return;
    std::string line = Log::StripTags(_text);
    for (const std::string& e : expectedErrors)
      if (line.find(e) != std::string::npos) return;
    // The monkey's own failure report is an error line too.
    if (line.rfind("monkey:", 0) == 0) return;
    unexpectedErrors.push_back(line);
  });
}

Monkey::~Monkey() {
  if (handlerId) FrameLoop::RemoveHandler(handlerId);
  Log::RemoveSink(logSink);
}

void Monkey::SetAllocationCounter(std::function<long()> _count, long _max) {
  allocations = std::move(_count);
  maxAllocations = _max;
}

void Monkey::Start() {
  if (started) return;
  started = true;
  if (Time::FixedDelta() <= 0) Time::SetFixedDelta(STEP);
  if (allocations) lastAllocations = allocations();
  Log::Info("monkey: seed " + std::to_string(seed) + ", " + std::to_string(int(seconds)) + " s of play");
  // After the script runner's slot: it sees what the frame drew and the game's captures are done.
  handlerId = FrameLoop::AddHandler(FramePhase::EndOfFrame, [this] { EndOfFrame(); }, 1001);
}

void Monkey::NotifyQuit() {
  if (finished) return;
  if (!quitting) {
    // The app saw a quit first (a closed window, SIGTERM): the run was cut short.
    Fail("the run was cut short: the game was told to stop from outside");
    return;
  }
  Finish(0, "monkey: passed: " + std::to_string(frame) + " frames, seed " + std::to_string(seed));
}

void Monkey::Finish(int _code, std::string _message) {
  if (finished) return;
  finished = true;
  exitCode = _code;
  message = std::move(_message);
  if (handlerId) FrameLoop::RemoveHandler(handlerId);
  handlerId = 0;
  if (current) Input::FeedPointerUp(POINTER_ID, current->To);
  (_code == 0 ? Log::Info(message) : Log::Error(message));
}

void Monkey::Fail(const std::string& _why) {
  std::ostringstream out;
  out << "monkey: failed at frame " << frame << " (seed " << seed << ", " << std::fixed;
  out.precision(2);
  out << played << " s played): " << _why << "\nthe last actions, oldest first:";
  for (const std::string& a : recent) out << "\n  " << a;
  std::string error;
  if (ScriptRunner::CaptureDisplay(screenshotPath, error)) out << "\nscreenshot: " << screenshotPath;
  else out << "\nno screenshot: " << error;
  Finish(1, out.str());
}

// ---- the frame ----

void Monkey::EndOfFrame() {
  if (finished) return;
  ++frame;
  played += Time::UnscaledDeltaTime();
  CheckInvariants();
  if (finished) return;
  if (where) Count(where());
  if (Application::QuitRequested()) {
    if (quitting) {
      NotifyQuit();
      return;
    }
    // A back press quit the game before the time was up (the first screen's back key closes it, as on a
    // phone): the child opens it again, which here means playing on where it stands.
    Application::ClearQuitRequest();
    ++quitsDuringPlay;
    Log::Info("monkey: the game quit at frame " + std::to_string(frame) + "; playing on as if opened again");
  }
  if (quitting) {
    Quitting();
    return;
  }
  if (current) {
    Continue();
    return;
  }
  if (played >= seconds) {
    quitting = true;
    Log::Info("monkey: time is up after " + std::to_string(frame) + " frames; back to the start");
    return;
  }
  if (--wait > 0) return;
  Choose();
}

void Monkey::CheckInvariants() {
  if (!unexpectedErrors.empty()) {
    Fail("an error in the log: " + unexpectedErrors.front());
    return;
  }
  if (allocations) {
    long now = allocations();
    long spent = now - lastAllocations;
    lastAllocations = now;
    mostAllocations = std::max(mostAllocations, spent);
    if (maxAllocations > 0 && spent > maxAllocations) {
      Fail("the frame allocated " + std::to_string(spent) + " times (at most " + std::to_string(maxAllocations) + ")");
      return;
    }
  }
  for (const Check& c : checks)
    if (std::optional<std::string> wrong = c.Holds()) {
      Fail(c.Name + ": " + *wrong);
      return;
    }
}

// ---- choosing ----

void Monkey::Choose() {
  wait = Next(3, 12);
  int roll = Next(0, 99);
  std::optional<Action> a;
  if (roll < 62) a = TapOnControl(Kind::Tap);
  else if (roll < 70) a = Action{Kind::TapPoint, {}, {}, 1, ""};
  else if (roll < 82) a = DragOnScroller();
  else if (roll < 89) a = TapOnControl(Kind::Hold);
  else if (roll < 97) a = TapOnControl(Kind::DoubleTap);
  else a = Action{Kind::Back, {}, {}, 0, ""};
  if (!a) a = Action{Kind::TapPoint, {}, {}, 1, ""};  // nothing to press: a tap anywhere
  if (a->What == Kind::TapPoint) {
    a->From = a->To = {NextFloat(0, float(Display::ScreenWidth())), NextFloat(0, float(Display::ScreenHeight()))};
    if (GameObject* hit = Raycaster::Raycast(a->From).Object) {
      if (tapAllowed && !tapAllowed(*hit)) return;  // the monkey keeps off what it must not pass
      a->Target = hit->Path();
    }
  }
  Begin(*a);
}

std::optional<Monkey::Action> Monkey::TapOnControl(Kind _kind) {
  std::vector<GameObject*> reachable;
  for (GameObject* o : ActiveObjects()) {
    if (!IsControl(o)) continue;
    if (tapAllowed && !tapAllowed(*o)) continue;
    if (Reaches(Raycaster::Raycast(CentreOf(o)).Object, o)) reachable.push_back(o);
  }
  if (reachable.empty()) return std::nullopt;
  // A way out ("Back", "Close") is pressed a quarter as often as another control, so that a run goes
  // deep into the game instead of spending its time in the changes back up.
  std::vector<int> weights;
  for (GameObject* r : reachable) weights.push_back(IsWayOut(*r) ? 1 : 4);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  GameObject* o = reachable[pick(rng)];
  Action a{_kind, CentreOf(o), CentreOf(o), 1, o->Path()};
  if (_kind == Kind::Hold) a.Frames = Next(20, 120);
  return a;
}

std::optional<Monkey::Action> Monkey::DragOnScroller() {
  std::vector<GameObject*> draggable;
  for (GameObject* o : ActiveObjects())
    if (IsDraggable(o) && (!tapAllowed || tapAllowed(*o)) && Reaches(Raycaster::Raycast(CentreOf(o)).Object, o))
      draggable.push_back(o);
  if (draggable.empty()) return std::nullopt;
  GameObject* o = draggable[size_t(Next(0, int(draggable.size()) - 1))];
  Vector2 from = CentreOf(o);
  float length = NextFloat(0.05f, 0.6f) * float(Display::ScreenWidth());
  float angle = NextFloat(0, 6.2831853f);
  Vector2 to{from.x + length * std::cos(angle), from.y + length * std::sin(angle)};
  return Action{Kind::Drag, from, to, Next(2, 40), o->Path()};
}

// ---- playing an action ----

void Monkey::Begin(Action _a) {
  Bump(actionCounts, NameOf(int(_a.What)));
  std::string line = "frame " + std::to_string(frame) + ": " + Describe(_a);
  recent.push_back(line);
  if (recent.size() > ACTIONS_KEPT) recent.pop_front();
  if (_a.What == Kind::Back) {
    if (!backKeyAccepted || backKeyAccepted()) Input::FeedBackKey();
    return;
  }
  Input::FeedPointerDown(POINTER_ID, _a.From);
  current = std::move(_a);
  phase = 0;
}

// One step of the press under way, a frame apart: a tap releases on the next frame, a hold after its
// frames, a drag moves once a frame and releases at its end; a double tap presses again after its release.
void Monkey::Continue() {
  Action& a = *current;
  ++phase;
  switch (a.What) {
    case Kind::Tap:
    case Kind::TapPoint:
      Input::FeedPointerUp(POINTER_ID, a.From);
      current.reset();
      break;
    case Kind::Hold:
      if (phase < a.Frames) return;
      Input::FeedPointerUp(POINTER_ID, a.From);
      current.reset();
      break;
    case Kind::DoubleTap:
      if (phase == 1 || phase == 3) Input::FeedPointerUp(POINTER_ID, a.From);
      else if (phase == 2) Input::FeedPointerDown(POINTER_ID, a.From);
      if (phase >= 3) current.reset();
      break;
    case Kind::Drag:
      if (phase <= a.Frames) {
        Input::FeedPointerMove(POINTER_ID, a.From + (a.To - a.From) * (float(phase) / float(a.Frames)));
        return;
      }
      Input::FeedPointerUp(POINTER_ID, a.To);
      current.reset();
      break;
    case Kind::Back:
      current.reset();
      break;
  }
}

// ---- quitting ----

// Back presses, each once the game takes the key and about a second apart (a panel closes, a scene
// changes), until the game quits.
void Monkey::Quitting() {
  if (current) {
    Continue();
    return;
  }
  if (quitWait-- > 0) return;
  if (backKeyAccepted && !backKeyAccepted()) return;
  if (quitPresses >= QUIT_PRESSES) {
    Fail("the game did not quit after " + std::to_string(QUIT_PRESSES) + " presses of the back key");
    return;
  }
  ++quitPresses;
  recent.push_back("frame " + std::to_string(frame) + ": back (quitting, press " + std::to_string(quitPresses) + ")");
  if (recent.size() > ACTIONS_KEPT) recent.pop_front();
  Input::FeedBackKey();
  quitWait = 60;
}

// ---- the report ----

void Monkey::Count(const std::string& _place) {
  if (_place == lastPlace) return;
  lastPlace = _place;
  Bump(placeCounts, _place);
}

std::string Monkey::Describe(const Action& _a) const {
  std::ostringstream out;
  out << NameOf(int(_a.What));
  if (!_a.Target.empty()) out << " " << _a.Target;
  if (_a.What == Kind::TapPoint || _a.What == Kind::Drag) out << " at " << int(_a.From.x) << "," << int(_a.From.y);
  if (_a.What == Kind::Drag) out << " to " << int(_a.To.x) << "," << int(_a.To.y) << " in " << _a.Frames << " frames";
  if (_a.What == Kind::Hold) out << " for " << _a.Frames << " frames";
  return out.str();
}

std::string Monkey::Summary() const {
  std::ostringstream out;
  double minutes = std::max(played, 1e-9) / 60.0;
  int total = 0;
  for (auto& [k, n] : actionCounts) total += n;
  out << "monkey: " << total << " actions in " << int(played) << " s (" << int(total / minutes) << " a minute):";
  for (auto& [k, n] : actionCounts) out << " " << k << " " << n << ";";
  out << " quits on the way " << quitsDuringPlay << ";";
  out << " most allocations in a frame " << mostAllocations << "; places reached:";
  for (auto& [k, n] : placeCounts) out << " " << k << " " << n << ";";
  return out.str();
}

}  // namespace engine
