/*
 * Turns XML text into scene objects or configuration records. Parse checks the shape of a document
 * and keeps it, so that it can be built many times; Build creates dormant objects and lets each
 * component's Visit pull its fields through an XmlReader; Activate then wakes them. References
 * between objects are queued while reading and bound once the whole file is built, because a path
 * may name an object further down. Configuration text goes through the same reader but creates no
 * objects. Errors in the content are thrown as ContentError with the file name and, where the text
 * has been read, the line.
 */
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <set>

#include <pugixml.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/File.h"

namespace engine {

namespace detail {
// Build brackets object creation with this pair and must reach EndBuild on success and on failure
// alike.
void BeginBuild();
void EndBuild();
}  // namespace detail

namespace {

// One validator for the whole process. Until one is set the function is empty, and addresses are
// accepted unchecked.
std::function<bool(const std::string&)>& AddressValidator() {
  static std::function<bool(const std::string&)> valid;
  return valid;
}

// How deep objects may nest in one file; the game's own scenes stay far below.
constexpr int MAX_NESTING = 256;

// A reference read but not yet bound. Ref points at the field inside its component, so that field
// must stay where it is until Build binds it; Line is kept for the error message.
struct PendingRef {
  ObjectRefBase* Ref;
  std::string Path;
  int Line;
};

// File names as components remember them: one copy per file, kept for the life of the process, so a
// component never outlives the name it points at (templates are loaded and released freely).
const std::string* InternFileName(const std::string& _name) {
  static std::mutex mutex;
  static std::set<std::string> names;
  std::lock_guard lock(mutex);
  // Elements of a std::set do not move when others are inserted, so the address stays good; a name
  // seen before gives the existing copy.
  return &*names.insert(_name).first;
}

// Everything one build needs to report errors and resolve references.
struct BuildContext {
  // Held by reference, so the string must outlive the context.
  const std::string& File;
  // Supplied by the caller, since a scene document and a configuration text each have their own
  // table of line starts.
  std::function<int(const pugi::xml_node&)> Line;
  std::vector<PendingRef> Refs;
  // Parentless objects, listed as soon as they exist so that Build can destroy one whose reading
  // failed half-way.
  std::vector<GameObject*> Roots;
  const std::string* Interned = nullptr;  // the file name components remember (none for configuration)

  [[noreturn]] void Fail(const pugi::xml_node& _node, const std::string& _msg) const {
    throw ContentError(File + ":" + std::to_string(Line(_node)) + ": " + _msg);
  }
};

// The two failures are kept apart so that the message for NaN or infinity can say that a finite
// number is needed.
enum class Numbers { Ok, Malformed, NotFinite };

// Reads _min to _max numbers separated by spaces or commas. NaN and infinities (written as such, or a
// value too large for a float) are refused: no layout, tween or draw can do anything sane with them.
Numbers ParseFloats(const char* _text, float* _out, int _min, int _max, int& _count) {
  _count = 0;
  const char* p = _text;
  while (*p) {
    while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    if (!*p) break;
    // Tested before the next number is read, so nothing is written past the _max entries of _out.
    // With a maximum of 2, "1, 2" is accepted and "1 2 3" is malformed.
    if (_count == _max) return Numbers::Malformed;
    char* end = nullptr;
    float v = std::strtof(p, &end);
    // strtof leaves end at p when it finds no number, as in "abc"; without this test the loop
    // would not advance.
    if (end == p) return Numbers::Malformed;
    if (!std::isfinite(v)) return Numbers::NotFinite;
    _out[_count++] = v;
    p = end;
  }
  return _count >= _min ? Numbers::Ok : Numbers::Malformed;
}

int HexDigit(char _c) {
  if (_c >= '0' && _c <= '9') return _c - '0';
  if (_c >= 'a' && _c <= 'f') return _c - 'a' + 10;
  if (_c >= 'A' && _c <= 'F') return _c - 'A' + 10;
  return -1;
}

bool ParseColor(const char* _text, Color& _out) {
  std::string_view t(_text);
  if (!t.empty() && t[0] == '#') {
    if (t.size() != 7 && t.size() != 9) return false;
    float c[4] = {1, 1, 1, 1};
    // i stands just before each pair of digits. For "#FF8000", i = 0 gives 255, i = 2 gives 128
    // (about 0.502) and i = 4 gives 0; the loop ends there and alpha stays 1. The nine-character
    // form takes one more turn and fills alpha.
    for (size_t i = 0; i + 1 < t.size(); i += 2) {
      int hi = HexDigit(t[i + 1]), lo = i + 2 < t.size() ? HexDigit(t[i + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      c[i / 2] = float(hi * 16 + lo) / 255.f;
    }
    _out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  float v[4];
  int n;
  if (ParseFloats(_text, v, 3, 4, n) != Numbers::Ok) return false;
  // Plain numbers are stored as written, neither scaled nor clamped, and three of them give an
  // opaque colour.
  _out = {v[0], v[1], v[2], n == 4 ? v[3] : 1.f};
  return true;
}

// Reads a component's (or record's) fields from one element, remembering which attributes and child
// elements it used so that anything left over is reported as an unknown field.
class XmlReader : public FieldVisitor {
 public:
  XmlReader(pugi::xml_node _node, BuildContext& _ctx, std::string _owner)
      : node(_node), ctx(_ctx), owner(std::move(_owner)) {}

  void Consume(const char* _name) { used.insert(_name); }

  // Call this after the fields have been visited: a name counts as known only once something has
  // asked for it. Text and comments between child elements are ignored.
  void CheckUnused() const {
    for (pugi::xml_attribute a : node.attributes())
      if (!used.count(a.name())) ctx.Fail(node, "unknown field '" + std::string(a.name()) + "' on " + owner);
    for (pugi::xml_node c : node.children())
      if (c.type() == pugi::node_element && !used.count(c.name()))
        ctx.Fail(c, "unknown field '" + std::string(c.name()) + "' on " + owner);
  }

  // An absent attribute leaves the value untouched, so a component's own default stands. The other
  // overloads and EnumField keep the same rule.
  void Field(const char* _name, bool& _v) override {
    if (auto a = Attr(_name)) {
      std::string_view t = a.value();
      if (t == "true") _v = true;
      else if (t == "false") _v = false;
      else Bad(_name, a.value(), "true or false");
    }
  }
  void Field(const char* _name, int& _v) override {
    if (auto a = Attr(_name)) {
      std::string_view t = a.value();
      auto r = std::from_chars(t.data(), t.data() + t.size(), _v);
      // The whole text has to be used up: "12px" stops at the p and is refused, as is a number too
      // large for an int.
      if (r.ec != std::errc() || r.ptr != t.data() + t.size()) Bad(_name, a.value(), "a whole number");
    }
  }
  void Field(const char* _name, float& _v) override {
    if (auto a = Attr(_name)) {
      float f;
      int n;
      // Read into a local first; Check throws on failure, so _v changes only when the text was
      // good.
      Check(ParseFloats(a.value(), &f, 1, 1, n), _name, a.value(), "a number");
      _v = f;
    }
  }
  void Field(const char* _name, std::string& _v) override {
    if (auto a = Attr(_name)) _v = a.value();
  }
  void Field(const char* _name, Vector2& _v) override {
    if (auto a = Attr(_name)) {
      float f[2];
      int n;
      Check(ParseFloats(a.value(), f, 2, 2, n), _name, a.value(), "two numbers \"x y\"");
      _v = {f[0], f[1]};
    }
  }
  void Field(const char* _name, Vector3& _v) override {
    if (auto a = Attr(_name)) {
      float f[3] = {0, 0, 0};
      int n;
      Check(ParseFloats(a.value(), f, 2, 3, n), _name, a.value(), "numbers \"x y z\"");
      // With two numbers z keeps its present value: "2 3" read into a scale of (1, 1, 1) gives (2,
      // 3, 1).
      _v = {f[0], f[1], n == 3 ? f[2] : _v.z};
    }
  }
  void Field(const char* _name, Color& _v) override {
    if (auto a = Attr(_name))
      if (!ParseColor(a.value(), _v))
        Bad(_name, a.value(), "a colour \"#RRGGBB\" or \"#RRGGBBAA\" (or three or four finite numbers)");
  }
  void Field(const char* _name, AssetRef& _v) override {
    if (auto a = Attr(_name)) {
      _v.Address = a.value();
      auto& valid = AddressValidator();
      // An empty address skips the validator, so a field may be written out and left blank.
      if (!_v.Address.empty() && valid && !valid(_v.Address))
        ctx.Fail(node, "'" + _v.Address + "' (field '" + _name + "' of " + owner + ") is not an asset address");
    }
  }
  void Field(const char* _name, ObjectRefBase& _v) override {
    // Only queued here, because the target may not exist yet. An empty path queues nothing and
    // leaves the reference as it was.
    if (auto a = Attr(_name))
      if (*a.value()) ctx.Refs.push_back({&_v, a.value(), ctx.Line(node)});
  }
  // The value stored is the position in _names, so that table must be in the order of the enum's
  // values, counted from 0. The match is exact, including case.
  void EnumField(const char* _name, int& _v, const char* const* _names, int _count) override {
    if (auto a = Attr(_name)) {
      for (int i = 0; i < _count; ++i)
        if (std::string_view(_names[i]) == a.value()) {
          _v = i;
          return;
        }
      std::string expected;
      for (int i = 0; i < _count; ++i) expected += (i ? ", " : "") + std::string(_names[i]);
      Bad(_name, a.value(), "one of " + expected);
    }
  }
  // Without the child element the list keeps its contents; with an empty one it is resized to 0.
  // The names of the entry elements are not looked at, only their order.
  void List(const char* _name, ListAccess& _list) override {
    pugi::xml_node child = node.child(_name);
    if (!child) return;
    used.insert(_name);
    std::vector<pugi::xml_node> entries;
    for (pugi::xml_node e : child.children())
      if (e.type() == pugi::node_element) entries.push_back(e);
    // Full size is set before any entry is read: growing the list between entries could move
    // fields whose addresses already wait in Refs.
    _list.Resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      XmlReader sub(entries[i], ctx, owner + "." + _name);
      _list.VisitEntry(i, sub);
      sub.CheckUnused();
    }
  }
  void Record(const char* _name, void* _record, void (*_visit)(void*, FieldVisitor&)) override {
    pugi::xml_node child = node.child(_name);
    if (!child) return;
    used.insert(_name);
    // A reader of its own, so that leftovers are judged by the record's field names and not by
    // those of the element around it.
    XmlReader sub(child, ctx, owner + "." + _name);
    _visit(_record, sub);
    sub.CheckUnused();
  }

 private:
  pugi::xml_attribute Attr(const char* _name) {
    pugi::xml_attribute a = node.attribute(_name);
    // Marked as used whatever the value, so a bad value is reported as such and not as an unknown
    // field.
    if (a) used.insert(_name);
    return a;
  }
  // Returns only for Numbers::Ok, since Bad throws; callers use the parsed numbers straight
  // afterwards.
  void Check(Numbers _read, const char* _name, const char* _value, const std::string& _expected) {
    if (_read == Numbers::Malformed) Bad(_name, _value, _expected);
    if (_read == Numbers::NotFinite) Bad(_name, _value, _expected + ", each finite (not NaN or infinite)");
  }
  [[noreturn]] void Bad(const char* _name, const char* _value, const std::string& _expected) {
    ctx.Fail(node, "field '" + std::string(_name) + "' of " + owner + " is '" + _value + "', expected " + _expected);
  }

  pugi::xml_node node;
  BuildContext& ctx;
  std::string owner;
  std::set<std::string> used;
};

// Makes one object and, in document order, its components and child objects. It calls itself for
// nested objects, which is why Parse limits the depth beforehand.
GameObject* BuildObject(pugi::xml_node _el, GameObject* _parent, Scene* _scene, BuildContext& _ctx) {
  std::string name = _el.attribute("name").as_string("Object");
  GameObject* o = _parent ? GameObject::Create(name, _parent) : GameObject::CreateInScene(name, _scene);
  if (!_parent) _ctx.Roots.push_back(o);
  for (pugi::xml_attribute a : _el.attributes()) {
    std::string_view an = a.name();
    if (an == "name") continue;
    if (an == "active") {
      std::string_view v = a.value();
      if (v != "true" && v != "false") _ctx.Fail(_el, "'active' of object '" + name + "' must be true or false");
      o->SetActive(v == "true");  // dormant while building: no callbacks yet
      continue;
    }
    _ctx.Fail(_el, "unknown attribute '" + std::string(an) + "' on object '" + name + "'");
  }
  for (pugi::xml_node child : _el.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string_view type = child.name();
    if (type == "Object") {
      BuildObject(child, o, _scene, _ctx);
      continue;
    }
    Component* c = nullptr;
    if (type == "RectTransform") {
      // The transform is already there when the object is created, so this element only sets its
      // fields; other element names add a component.
      c = o->Transform();
    } else {
      c = ComponentRegistry::AddByName(o, std::string(type));
      if (!c) _ctx.Fail(child, "unknown component '" + std::string(type) + "' on object '" + name + "'");
    }
    if (_ctx.Interned) detail::SetAuthoredAt(c, _ctx.Interned, _ctx.Line(child));
    XmlReader reader(child, _ctx, std::string(type) + " of '" + o->Path() + "'");
    // Handled here for all components, so their Visit need not know it. Reading it through the
    // same reader keeps CheckUnused from reporting it as unknown.
    bool enabled = true;
    reader.Field("enabled", enabled);
    c->SetEnabled(enabled);
    c->Visit(reader);
    reader.CheckUnused();
  }
  return o;
}

// A content file, whole. The reader refuses what is not a regular file (a FIFO would block for ever).
std::string ReadText(const std::string& _path) {
  IoResult<std::vector<uint8_t>> bytes = File::ReadAll(_path);
  if (!bytes) {
    const std::string& why = bytes.Error().Message;  // names the path already, as every file error does
    // rfind with position 0 is a test for a prefix; it keeps the path from appearing twice in the
    // message.
    throw ContentError(why.rfind(_path, 0) == 0 ? why : _path + ": " + why);
  }
  return std::string(bytes.Value().begin(), bytes.Value().end());
}

bool IsObject(const pugi::xml_node& _node) {
  return _node.type() == pugi::node_element && std::string_view(_node.name()) == "Object";
}

// The first <Object> nested deeper than MAX_NESTING objects, or none. Building and destroying walk the
// object tree recursively, so a file must not decide how deep; this walk itself keeps no stack.
pugi::xml_node TooDeep(const pugi::xml_node& _root) {
  int depth = 0;  // objects on the way from the root to `at`, `at` included
  pugi::xml_node at = _root.first_child();
  while (at) {
    // Only <Object> elements count, and the document's root element does not: a chain of 256
    // passes and the 257th is returned.
    if (IsObject(at) && ++depth > MAX_NESTING) return at;
    if (pugi::xml_node child = at.first_child()) {
      at = child;
      continue;
    }
    // Leave `at`, and every ancestor whose last child it was.
    for (;;) {
      // Undoes the count made on entering, once for each object left behind on the way up;
      // otherwise siblings would add up as if they were nested.
      if (IsObject(at)) --depth;
      if (pugi::xml_node next = at.next_sibling()) {
        at = next;
        break;
      }
      at = at.parent();
      // Back at the start: stop before looking at siblings of the root element itself.
      if (at == _root) return {};
    }
  }
  return {};
}

// Looks only among the given roots, so a reference in a file reaches objects of the same build and
// its path begins with a root's name. Roots with the same name are tried in turn.
GameObject* FindInRoots(const std::vector<GameObject*>& _roots, const std::string& _path) {
  size_t slash = _path.find('/');
  std::string head = _path.substr(0, slash);
  for (GameObject* r : _roots)
    if (r->Name() == head) {
      if (slash == std::string::npos) return r;
      if (GameObject* o = r->Find(std::string_view(_path).substr(slash + 1))) return o;
    }
  return nullptr;
}

}  // namespace

SceneDocument::SceneDocument() : doc(std::make_unique<pugi::xml_document>()) {}
SceneDocument::~SceneDocument() = default;

// Applies to documents parsed earlier too, because addresses are checked when fields are read, not
// in Parse.
void SceneDocument::SetAddressValidator(std::function<bool(const std::string&)> _valid) {
  AddressValidator() = std::move(_valid);
}

std::unique_ptr<SceneDocument> SceneDocument::Load(const std::string& _path) { return Parse(ReadText(_path), _path); }

std::unique_ptr<SceneDocument> SceneDocument::Parse(const std::string& _text, const std::string& _fileName) {
  std::unique_ptr<SceneDocument> d(new SceneDocument());
  d->fileName = _fileName;
  // The table of line starts is filled before parsing, because a parse error already needs it to
  // name its line.
  d->lineStarts.push_back(0);
  for (size_t i = 0; i < _text.size(); ++i)
    if (_text[i] == '\n') d->lineStarts.push_back(i + 1);
  // load_buffer copies the text, so _text may be a temporary, as it is when Load calls this.
  pugi::xml_parse_result r = d->doc->load_buffer(_text.data(), _text.size());
  if (!r) {
    auto line = std::upper_bound(d->lineStarts.begin(), d->lineStarts.end(), size_t(r.offset)) - d->lineStarts.begin();
    throw ContentError(_fileName + ":" + std::to_string(line) + ": " + r.description());
  }
  pugi::xml_node root = d->doc->document_element();
  std::string_view kind = root.name();
  if (kind != "Scene" && kind != "Template")
    throw ContentError(_fileName + ":" + std::to_string(d->LineOf(root)) + ": root element must be <Scene> or <Template>");
  d->isTemplate = kind == "Template";
  int objects = 0;
  for (pugi::xml_node c : root.children()) {
    if (c.type() != pugi::node_element) continue;
    if (std::string_view(c.name()) != "Object")
      throw ContentError(_fileName + ":" + std::to_string(d->LineOf(c)) + ": expected <Object>, found <" + c.name() + ">");
    ++objects;
  }
  // Instantiate returns a single object, so a template must have exactly one; a scene may have
  // several roots or none.
  if (d->isTemplate && objects != 1)
    throw ContentError(_fileName + ":" + std::to_string(d->LineOf(root)) + ": a template has exactly one root <Object>");
  // Checked here, before Build can recurse into the tree.
  if (pugi::xml_node deep = TooDeep(root))
    throw ContentError(_fileName + ":" + std::to_string(d->LineOf(deep)) + ": objects nest more than " +
                       std::to_string(MAX_NESTING) + " deep");
  return d;
}

int SceneDocument::LineOf(const pugi::xml_node& _node) const {
  size_t offset = size_t(_node.offset_debug());
  return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
}

std::string SceneDocument::RootName() const {
  // Falls back to the same "Object" that BuildObject uses, so the answer agrees with the name the
  // built object gets.
  return doc->document_element().child("Object").attribute("name").as_string("Object");
}

// Builds dormant objects, binds references, and hands back the roots; on error destroys what it built.
std::vector<GameObject*> SceneDocument::Build(GameObject* _parent, Scene* _scene) const {
  BuildContext ctx{fileName, [this](const pugi::xml_node& _n) { return LineOf(_n); }, {}, {}, InternFileName(fileName)};
  std::vector<GameObject*> built;
  detail::BeginBuild();
  try {
    for (pugi::xml_node el : doc->document_element().children("Object"))
      built.push_back(BuildObject(el, _parent, _scene, ctx));
    // All objects of the file exist by now, so forward references resolve too. Binding comes
    // before Activate, so Awake and OnEnable find their references set.
    for (PendingRef& r : ctx.Refs) {
      GameObject* target = FindInRoots(built, r.Path);
      if (!target) throw ContentError(fileName + ":" + std::to_string(r.Line) + ": no object at path '" + r.Path + "'");
      if (!r.Ref->Bind(target))
        throw ContentError(fileName + ":" + std::to_string(r.Line) + ": object '" + r.Path + "' has no " +
                           ComponentRegistry::NameOf(r.Ref->ExpectedType()));
    }
  } catch (...) {
    detail::EndBuild();
    // Every root made so far, including one whose build threw half-way.
    for (GameObject* o : ctx.Roots) GameObject::DestroyImmediate(o);
    throw;
  }
  detail::EndBuild();
  return built;
}

// Activates what Build made. An Awake or OnEnable that fails here fails the whole instantiation (a
// component that reads a malformed table stops the start-up), and what was built goes with it.
void SceneDocument::Activate(const std::vector<GameObject*>& _roots, bool _parentActive) const {
  // Handles, not pointers, because a callback may destroy one of these objects before a later one
  // fails.
  std::vector<Ref<GameObject>> made(_roots.begin(), _roots.end());
  try {
    // Must cover the whole loop: it lets a failing callback's exception reach the catch below.
    Guard::Propagate propagate;
    for (GameObject* root : _roots) root->RefreshActive(_parentActive);
  } catch (...) {
    // Last root first, including those that had already been activated without trouble.
    for (auto it = made.rbegin(); it != made.rend(); ++it) GameObject::DestroyImmediate(it->Get());
    throw;
  }
}

// Scene roots have no parent that could be inactive, hence true.
void SceneDocument::InstantiateInto(Scene* _scene) const { Activate(Build(nullptr, _scene), true); }

GameObject* SceneDocument::Instantiate(GameObject* _parent) const {
  Scene* scene = _parent ? _parent->GetScene() : nullptr;
  if (!_parent) scene = SceneManager::ActiveScene();
  std::vector<GameObject*> roots = Build(_parent, scene);
  // Taken before Activate, since the new object may destroy itself in its own Awake; the caller
  // then gets nullptr.
  Ref<GameObject> root(roots.front());
  // Under a parent, the new object starts from that parent's state in the hierarchy.
  Activate(roots, _parent ? _parent->ActiveInHierarchy() : true);
  return root.Get();
}

// Fills _record from the attributes and children of the root element, whose name must equal _type.
// Fields are written as they are read, so after an exception the record may be partly filled.
void ReadConfigText(const std::string& _text, const std::string& _fileName, const std::string& _type, void* _record,
                    void (*_visit)(void*, FieldVisitor&)) {
  std::vector<size_t> lineStarts{0};
  for (size_t i = 0; i < _text.size(); ++i)
    if (_text[i] == '\n') lineStarts.push_back(i + 1);
  auto lineOf = [&](ptrdiff_t _offset) {
    return int(std::upper_bound(lineStarts.begin(), lineStarts.end(), size_t(_offset)) - lineStarts.begin());
  };
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(_text.data(), _text.size());
  if (!r) throw ContentError(_fileName + ":" + std::to_string(lineOf(r.offset)) + ": " + r.description());
  pugi::xml_node root = doc.document_element();
  if (_type != root.name())
    throw ContentError(_fileName + ":" + std::to_string(lineOf(root.offset_debug())) + ": expected <" + _type +
                       ">, found <" + root.name() + ">");
  BuildContext ctx{_fileName, [&](const pugi::xml_node& _n) { return lineOf(_n.offset_debug()); }, {}, {}, nullptr};
  XmlReader reader(root, ctx, _type);
  _visit(_record, reader);
  reader.CheckUnused();
  // There are no objects to bind to here, so a non-empty reference is an error; the first one
  // queued supplies the line.
  if (!ctx.Refs.empty())
    throw ContentError(_fileName + ":" + std::to_string(ctx.Refs.front().Line) +
                       ": a configuration asset cannot refer to scene objects");
}

void ReadConfigFile(const std::string& _path, const std::string& _type, void* _record,
                    void (*_visit)(void*, FieldVisitor&)) {
  ReadConfigText(ReadText(_path), _path, _type, _record, _visit);
}

// Runs a full Build, which throws on the first error, but never activates the result. The scene is
// a local variable, so its roots are destroyed before it goes out of scope.
void SceneDocument::Validate() const {
  Scene scratch("validation");
  std::vector<GameObject*> roots = Build(nullptr, &scratch);
  for (GameObject* o : roots) GameObject::DestroyImmediate(o);
}

}  // namespace engine
