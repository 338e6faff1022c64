/*
 * Walks the loaded scenes depth first and streams what it finds into one JsonWriter, so the text
 * comes out in visiting order. ToJson writes the frame and screen facts and loops over scenes and
 * root objects, WriteObject recurses through the children, and WriteState serves both whole
 * objects and single components. WriteFile passes the finished text to AtomicFile and reports
 * failure through _error.
 */
#include "engine/automation/TreeDump.h"

#include <algorithm>
#include <filesystem>

#include "engine/automation/JsonFieldVisitor.h"
#include "engine/automation/JsonWriter.h"
#include "engine/automation/VisibleState.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"

namespace engine {
namespace {

// A property that nothing told is left out, so a missing key means something different from false
// or 0.
void WriteState(JsonWriter& _out, const VisibleState& _s) {
  _out.BeginObject();
  if (_s.Text) { _out.Key("text"); _out.String(*_s.Text); }
  if (_s.Sprite) { _out.Key("sprite"); _out.String(*_s.Sprite); }
  if (_s.Alpha) { _out.Key("alpha"); _out.Number(*_s.Alpha); }
  if (_s.Interactable) { _out.Key("interactable"); _out.Bool(*_s.Interactable); }
  if (_s.On) { _out.Key("on"); _out.Bool(*_s.On); }
  if (_s.Value) { _out.Key("value"); _out.Number(*_s.Value); }
  if (_s.ScrollPosition) {
    _out.Key("scrollPosition");
    _out.BeginArray();
    _out.Number(_s.ScrollPosition->x);
    _out.Number(_s.ScrollPosition->y);
    _out.EndArray();
  }
  _out.EndObject();
}

void WriteObject(JsonWriter& _out, GameObject* _o) {
  _out.BeginObject();
  _out.Key("name");
  _out.String(_o->Name());
  _out.Key("path");
  _out.String(_o->Path());
  _out.Key("active");
  _out.Bool(_o->ActiveInHierarchy());
  _out.Key("activeSelf");
  _out.Bool(_o->ActiveSelf());

  // The corners may be rotated, so the rectangle is the axis-aligned box around them: a 100 by 100
  // square turned 45 degrees has corners 70.7 either side of its centre and is written about 141.4
  // wide and high.
  Vector2 c[4];
  _o->Transform()->GetWorldCorners(c);
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  _out.Key("rect");
  _out.BeginObject();
  _out.Key("x"); _out.Number(x0);
  _out.Key("y"); _out.Number(y0);
  _out.Key("width"); _out.Number(x1 - x0);
  _out.Key("height"); _out.Number(y1 - y0);
  _out.EndObject();

  // OfObject always sets alpha and interactable, so these two keys appear even for an object
  // without components.
  _out.Key("state");
  WriteState(_out, VisibleState::OfObject(*_o));

  _out.Key("components");
  _out.BeginArray();
  for (auto& comp : _o->Components()) {
    _out.BeginObject();
    _out.Key("type");
    const Component& component = *comp;
    // typeid on the reference gives the dynamic type, which is how a component with an empty type
    // name still gets one.
    _out.String(component.TypeName().empty() ? ComponentRegistry::NameOf(typeid(component)) : component.TypeName());
    _out.Key("enabled");
    _out.Bool(comp->Enabled());
    _out.Key("fields");
    _out.BeginObject();
    JsonFieldVisitor fields(_out);
    comp->Visit(fields);
    _out.EndObject();
    // An alpha here is what the component alone tells: a graphic at 0.5 inside a canvas group at
    // 0.5 has 0.5 here and 0.25 in the object's state.
    VisibleState s = VisibleState::OfComponent(*comp);
    if (!s.Empty()) {
      _out.Key("state");
      WriteState(_out, s);
    }
    _out.EndObject();
  }
  _out.EndArray();

  _out.Key("children");
  _out.BeginArray();
  for (GameObject* child : _o->Children()) WriteObject(_out, child);
  _out.EndArray();
  _out.EndObject();
}

}  // namespace

std::string TreeDump::ToJson() {
  JsonWriter out;
  out.BeginObject();
  out.Key("frame");
  out.Number(double(Time::FrameCount()));
  out.Key("time");
  out.Number(Time::UnscaledTimeSinceStart());
  out.Key("screen");
  out.BeginObject();
  out.Key("width"); out.Number(Screen::Width());
  out.Key("height"); out.Number(Screen::Height());
  out.Key("canvasScale"); out.Number(Screen::CanvasScale());
  out.EndObject();
  out.Key("scenes");
  out.BeginArray();
  for (Scene* s : SceneManager::Scenes()) {
    out.BeginObject();
    out.Key("name");
    out.String(s->Name());
    out.Key("objects");
    out.BeginArray();
    for (GameObject* root : s->RootObjects()) WriteObject(out, root);
    out.EndArray();
    out.EndObject();
  }
  out.EndArray();
  out.EndObject();
  return out.Text() + "\n";
}

bool TreeDump::WriteFile(const std::string& _path, std::string& _error) {
  std::filesystem::path p(_path);
  // A bare name such as out.json has an empty parent path, so there is no folder to create.
  if (p.has_parent_path() && !File::Exists(p.parent_path()))
    if (IoStatus made = File::CreateDirectories(p.parent_path()); !made) {
      _error = made.Error().Message;
      return false;
    }
  IoStatus written = AtomicFile::Write(p, ToJson());
  if (!written) {
    _error = written.Error().Message;
    return false;
  }
  return true;
}

}  // namespace engine
