// Sections: comparing and describing; set-up and outcome; playing (one step per end of frame);
// pointer commands; captures; expectations; the default screen capture.
#include "engine/automation/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "engine/automation/Excerpt.h"
#include "engine/automation/ObjectQuery.h"
#include "engine/automation/TreeDump.h"
#include "engine/automation/VisibleState.h"
#include "engine/core/Activity.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Raycaster.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/io/Texture.h"
#include "engine/platform/Application.h"
#include "engine/render/Display.h"
#include "engine/render/ScreenCapture.h"

namespace engine {
namespace {

// Floating time sums (60 x 1/60) fall a hair short of whole seconds.
constexpr float TIME_TOLERANCE = 1e-4f;
constexpr float VALUE_TOLERANCE = 1e-3f;

bool AsNumber(const std::string& _s, double& _out) {
  if (_s.empty()) return false;
  char* end = nullptr;
  _out = std::strtod(_s.c_str(), &end);
  return end == _s.c_str() + _s.size() && std::isfinite(_out);
}

std::string NumberText(double _v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", _v);
  return buf;
}

// Script text (paths, values) is quoted as an excerpt; what the game shows is quoted whole, one line.
std::string Quoted(const std::string& _s) { return "\"" + Excerpt(_s) + "\""; }
std::string QuotedFound(const std::string& _s) { return "\"" + Excerpt(_s, std::string::npos) + "\""; }

// The same value as text or as a number (within VALUE_TOLERANCE).
bool SameValue(const std::string& _found, const std::string& _expected) {
  double a, b;
  if (AsNumber(_found, a) && AsNumber(_expected, b)) return std::fabs(a - b) <= VALUE_TOLERANCE;
  return _found == _expected;
}

// Why nothing active matched: inactive matches are worth naming.
std::string Missing(const std::string& _path) {
  std::vector<GameObject*> any = ObjectQuery::FindAll(_path, true);
  if (any.empty()) return "no object matches " + Quoted(_path);
  return "no active object matches " + Quoted(_path) + " (found inactive: " + any.front()->Path() + ")";
}

// The first text shown by the object or, failing that, by its active descendants.
std::optional<std::string> TextOf(const GameObject& _o) {
  if (auto t = VisibleState::OfObject(_o).Text) return t;
  for (GameObject* c : _o.Children())
    if (c->ActiveInHierarchy())
      if (auto t = TextOf(*c)) return t;
  return std::nullopt;
}

}  // namespace

// --- set-up and outcome ---

ScriptRunner::ScriptRunner() : capture(&ScriptRunner::CaptureDisplay) {
  logSink = Log::AddSink([this](LogLevel, std::string_view _text) { logLines.push_back(Log::StripTags(_text)); });
}

ScriptRunner::~ScriptRunner() {
  Unhook();
  Log::RemoveSink(logSink);
}

bool ScriptRunner::Load(const std::string& _path) {
  std::string error;
  if (Script::Load(_path, script, error)) return true;
  Finish(2, error);
  return false;
}

bool ScriptRunner::LoadText(const std::string& _text, const std::string& _fileName) {
  std::string error;
  if (Script::Parse(_text, _fileName, script, error)) return true;
  Finish(2, error);
  return false;
}

void ScriptRunner::Start() {
  if (finished || started) return;
  started = true;
  if (!realTime && Time::FixedDelta() <= 0) Time::SetFixedDelta(DEFAULT_STEP);
  // Late in the end of the frame: after screen captures the game asked for, before deferred destruction.
  handlerId = FrameLoop::AddHandler(FramePhase::EndOfFrame, [this] { EndOfFrame(); }, 1000);
}

void ScriptRunner::Unhook() {
  if (handlerId) FrameLoop::RemoveHandler(handlerId);
  handlerId = 0;
}

void ScriptRunner::Finish(int _code, std::string _message) {
  if (finished) return;
  finished = true;
  exitCode = _code;
  message = std::move(_message);
  Unhook();
  if (_code == 0) Log::Info(message);
  else Log::Error(message);
}

void ScriptRunner::Fail(const ScriptCommand& _c, const std::string& _what) {
  Finish(1, script.Where(_c) + ": " + Excerpt(_c.Source) + ": " + _what);
}

void ScriptRunner::NotifyQuit() {
  if (finished) return;
  const auto& commands = script.Commands();
  bool onLast = index >= commands.size() || (index + 1 == commands.size() && !first);
  if (onLast) Finish(0, script.FileName() + ": the game quit at the end of the script");
  else Fail(commands[index], "the game quit before this command ran");
}

void ScriptRunner::Stop(const std::string& _why) {
  if (finished) return;
  const auto& commands = script.Commands();
  if (index < commands.size()) Fail(commands[index], _why);
  else Finish(0, script.FileName() + ": script passed");
}

// --- playing ---

void ScriptRunner::Advance() {
  ++index;
  first = true;
  elapsed = 0;
  pressedAt = 0;
  framesSeen = 0;
  phase = 0;
  moves = 0;
}

void ScriptRunner::EndOfFrame() {
  if (finished) return;
  if (Application::QuitRequested()) {
    NotifyQuit();
    return;
  }
  if (!first) {
    elapsed += Time::UnscaledDeltaTime();
    ++framesSeen;
  }
  const auto& commands = script.Commands();
  while (!finished) {
    if (index >= commands.size()) {
      Finish(0, script.FileName() + ": script passed");
      return;
    }
    Step s;
    try {
      s = Run(commands[index]);
    } catch (const std::exception& e) {
      // A step that fails (a dump or screenshot that cannot be written, say) fails the run on its line
      // rather than being retried every frame.
      Fail(commands[index], e.what());
      return;
    }
    first = false;
    if (finished) return;
    if (s == Step::Continue) {
      AskForFrames(commands[index]);
      return;
    }
    Advance();
    // Input fed now is dispatched in the next frame: the next command looks after that frame.
    if (s == Step::DoneAfterFrame) {
      Activity::RequestFrame();
      return;
    }
  }
}

// What the command under way needs of a resting loop: a wait only its end; everything else looks at
// every frame (a condition, a press waiting for its object, a drag moving, a hold).
void ScriptRunner::AskForFrames(const ScriptCommand& _c) {
  if (_c.Verb == ScriptVerb::Wait) Activity::RequestFrameIn(std::max(0.0, double(_c.Seconds) - double(elapsed)));
  else Activity::RequestFrame();
}

ScriptRunner::Step ScriptRunner::Run(const ScriptCommand& _c) {
  switch (_c.Verb) {
    case ScriptVerb::Wait:
      return elapsed + TIME_TOLERANCE >= _c.Seconds ? Step::Done : Step::Continue;
    case ScriptVerb::Frames:
      return framesSeen >= _c.Frames ? Step::Done : Step::Continue;
    case ScriptVerb::Until:
    case ScriptVerb::UntilGone: {
      GameObject* found = ObjectQuery::Find(_c.Path);
      bool want = _c.Verb == ScriptVerb::Until;
      if ((found != nullptr) == want) return Step::Done;
      if (elapsed + TIME_TOLERANCE >= UNTIL_TIMEOUT) {
        std::string limit = "after " + NumberText(UNTIL_TIMEOUT) + " s ";
        Fail(_c, want ? limit + Missing(_c.Path) : limit + "still there: " + found->Path());
      }
      return Step::Continue;
    }
    case ScriptVerb::Tap:
    case ScriptVerb::Hold:
    case ScriptVerb::Drag:
      return RunPointer(_c);
    case ScriptVerb::Back:
      if (backKeyAccepted && !backKeyAccepted()) {
        if (elapsed + TIME_TOLERANCE < UNTIL_TIMEOUT) return Step::Continue;
        Fail(_c, "after " + NumberText(UNTIL_TIMEOUT) + " s the game still does not take the back key (input is blocked)");
        return Step::Done;
      }
      Input::FeedBackKey();
      return Step::DoneAfterFrame;
    case ScriptVerb::Screenshot:
    case ScriptVerb::Dump:
      return RunCapture(_c);
    case ScriptVerb::Expect:
      return RunExpect(_c);
    case ScriptVerb::ExpectLog:
      return RunExpectLog(_c);
    case ScriptVerb::Quit:
      Finish(0, script.Where(_c) + ": quit");
      return Step::Done;
  }
  return Step::Done;
}

GameObject* ScriptRunner::Target(const ScriptCommand& _c) {
  GameObject* o = ObjectQuery::Find(_c.Path);
  if (!o) Fail(_c, Missing(_c.Path));
  return o;
}

Vector2 ScriptRunner::CentreOf(GameObject* _o) const {
  Vector2 c[4];
  _o->Transform()->GetWorldCorners(c);
  return Screen::WorldToScreen((c[0] + c[1] + c[2] + c[3]) * 0.25f);
}

// --- pointer commands ---

// Whether a touch that lands on _hit reaches _target: it lands on the target itself, on a part of it,
// or on what holds it (a label's button). Anything else in front of it covers it.
bool ScriptRunner::Reaches(const GameObject* _hit, const GameObject* _target) {
  return _hit && (_hit == _target || _hit->IsChildOf(_target) || _target->IsChildOf(_hit));
}

// tap: press, release. hold: press, wait, release. drag: press, one move per frame, release.
// The press waits (at most UNTIL_TIMEOUT) until the object is active and a touch at its centre reaches
// it: a tap during a scene change would otherwise land on the click blocker, or on a fading cover.
ScriptRunner::Step ScriptRunner::RunPointer(const ScriptCommand& _c) {
  if (phase == 0) {
    GameObject* target = ObjectQuery::Find(_c.Path);
    GameObject* hit = nullptr;
    if (target) {
      pressAt = CentreOf(target);
      hit = Raycaster::Raycast(pressAt).Object;
      if (Reaches(hit, target)) {
        Input::FeedPointerDown(POINTER_ID, pressAt);
        phase = 1;
        pressedAt = elapsed;
        if (_c.Verb == ScriptVerb::Drag) {
          float step = Time::FixedDelta() > 0 ? Time::FixedDelta() : DEFAULT_STEP;
          moves = std::max(1, int(std::lround(_c.Seconds / step)));
        }
        return Step::Continue;
      }
    }
    if (elapsed + TIME_TOLERANCE < UNTIL_TIMEOUT) return Step::Continue;
    std::string limit = "after " + NumberText(UNTIL_TIMEOUT) + " s ";
    if (!target) Fail(_c, limit + Missing(_c.Path));
    else if (!hit) Fail(_c, limit + "nothing at the centre of " + target->Path() + " takes touches");
    else Fail(_c, limit + target->Path() + " is still covered by " + hit->Path());
    return Step::Done;
  }
  Vector2 end = pressAt + Screen::WorldToScreen(_c.Delta);
  switch (_c.Verb) {
    case ScriptVerb::Tap:
      Input::FeedPointerUp(POINTER_ID, pressAt);
      return Step::DoneAfterFrame;
    case ScriptVerb::Hold:
      if (elapsed - pressedAt + TIME_TOLERANCE < _c.Seconds) return Step::Continue;
      Input::FeedPointerUp(POINTER_ID, pressAt);
      return Step::DoneAfterFrame;
    default:
      if (phase <= moves) {
        Input::FeedPointerMove(POINTER_ID, pressAt + (end - pressAt) * (float(phase) / float(moves)));
        ++phase;
        return Step::Continue;
      }
      Input::FeedPointerUp(POINTER_ID, end);
      return Step::DoneAfterFrame;
  }
}

// --- captures and expectations ---

ScriptRunner::Step ScriptRunner::RunCapture(const ScriptCommand& _c) {
  std::string error;
  if (_c.Verb == ScriptVerb::Dump) {
    if (!TreeDump::WriteFile(_c.File, error)) Fail(_c, "cannot write the dump: " + error);
    return Step::Done;
  }
  if (!capture) {
    Fail(_c, "no screen capture is available");
    return Step::Done;
  }
  std::filesystem::path p(_c.File);
  if (p.has_parent_path() && !File::Exists(p.parent_path())) (void)File::CreateDirectories(p.parent_path());
  if (!capture(_c.File, error)) Fail(_c, "cannot take the screenshot: " + error);
  return Step::Done;
}

ScriptRunner::Step ScriptRunner::RunExpect(const ScriptCommand& _c) {
  const std::string& want = _c.Value;
  if (_c.Property == ExpectProperty::Count) {
    size_t n = ObjectQuery::FindAll(_c.Path).size();
    if (!SameValue(std::to_string(n), want)) Fail(_c, "found " + std::to_string(n) + " active matches");
    return Step::Done;
  }
  if (_c.Property == ExpectProperty::Active) {
    std::vector<GameObject*> all = ObjectQuery::FindAll(_c.Path, true);
    if (all.empty()) {
      Fail(_c, "no object matches " + Quoted(_c.Path));
      return Step::Done;
    }
    GameObject* active = nullptr;
    for (GameObject* o : all)
      if (!active && o->ActiveInHierarchy()) active = o;
    std::string found = active ? "true" : "false";
    if (found != want) Fail(_c, active ? "found active: " + active->Path() : "found only inactive: " + all.front()->Path());
    return Step::Done;
  }
  GameObject* o = Target(_c);
  if (!o) return Step::Done;
  VisibleState s = VisibleState::OfObject(*o);
  std::optional<std::string> found;
  const char* what = "";
  switch (_c.Property) {
    case ExpectProperty::Text:
      found = TextOf(*o);
      what = "no text";
      break;
    case ExpectProperty::Sprite:
      found = s.Sprite;
      what = "no image";
      break;
    case ExpectProperty::Interactable:
      if (s.Interactable) found = *s.Interactable ? "true" : "false";
      break;
    case ExpectProperty::On:
      if (s.On) found = *s.On ? "true" : "false";
      what = "no toggle";
      break;
    case ExpectProperty::Alpha:
      if (s.Alpha) found = NumberText(*s.Alpha);
      break;
    case ExpectProperty::Value:
      if (s.Value) found = NumberText(*s.Value);
      what = "no value (slider, scrollbar, scroll view or drop-down)";
      break;
    default:
      break;
  }
  // Labels carry rich-text tags: the text as written and the text a player reads both count.
  bool same = found && (SameValue(*found, want) || (_c.Property == ExpectProperty::Text && Log::StripTags(*found) == want));
  if (!found) Fail(_c, o->Path() + " has " + what);
  else if (!same) Fail(_c, "found " + QuotedFound(*found) + " on " + o->Path());
  return Step::Done;
}

ScriptRunner::Step ScriptRunner::RunExpectLog(const ScriptCommand& _c) {
  for (const std::string& line : logLines)
    if (line.find(_c.Text) != std::string::npos) return Step::Done;
  std::string recent;
  size_t from = logLines.size() > 3 ? logLines.size() - 3 : 0;
  for (size_t i = from; i < logLines.size(); ++i) recent += (recent.empty() ? "" : " | ") + Excerpt(logLines[i], 200);
  Fail(_c, "no log line contains " + Quoted(_c.Text) + (recent.empty() ? " (nothing was logged)" : "; the last lines: " + recent));
  return Step::Done;
}

// --- the default screen capture ---

bool ScriptRunner::CaptureDisplay(const std::string& _path, std::string& _error) {
  if (!Display::IsOpen()) {
    _error = "no display is open";
    return false;
  }
  Texture shot;
  if (!ScreenCapture::ReadPixels({0, 0, Display::ScreenWidth(), Display::ScreenHeight()}, shot)) {
    _error = "the screen could not be read";
    return false;
  }
  auto png = shot.EncodeToPNG();
  if (!png) {
    _error = png.Error().Message;
    return false;
  }
  if (IoStatus written = AtomicFile::Write(_path, std::span<const uint8_t>(png.Value())); !written) {
    _error = written.Error().Message;
    return false;
  }
  return true;
}

}  // namespace engine
