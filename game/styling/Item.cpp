/*
 * Turns an item's configuration text into a checked catalogue entry and answers what that entry
 * offers in the current session. Item::Get parses an address on first use and keeps the result.
 * Counts and sprite names then come from the entry's levels and wildcard patterns, picked by the
 * session's type, scene and level at the moment of the call. Load fills an atlas under the item's
 * name, and the item and thumbnail setters look their sprites up under that same name, so they
 * depend on it.
 */
#include "game/styling/Item.h"

// Sections: reading an entry; the catalogue; counts and sheets; sprite names; sprites on images.

#include <algorithm>
#include <set>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "game/styling/CurrentSession.h"
#include "game/ui/Extensions.h"
#include "game/data/XmlLines.h"

namespace game {
namespace {

constexpr const char* DEFAULTS_ATLAS = "Defaults";
constexpr const char* RUNTIME_ATLAS = "Runtime";

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }
std::string Cyan(long long _n) { return Extensions::Color(_n, "cyan"); }

// Every occurrence, left to right; the search goes on after the inserted text, so a replacement that
// contains the wildcard is not replaced again.
std::string ReplaceAll(std::string _text, const std::string& _from, const std::string& _to) {
  // An empty pattern is found at every position, so the loop below would not end.
  if (_from.empty()) return _text;
  for (size_t at = _text.find(_from); at != std::string::npos; at = _text.find(_from, at + _to.size()))
    _text.replace(at, _from.size(), _to);
  return _text;
}

template <class E>
std::string EnumName(E _value) {
  constexpr int count = int(std::size(engine::EnumNames<E>::Names));
  int i = int(_value);
  return i >= 0 && i < count ? engine::EnumNames<E>::Names[i] : std::to_string(i);
}

// ---- reading an entry ----

[[noreturn]] void Fail(const std::string& _file, int _line, const std::string& _message) {
  throw engine::ContentError(_file + ":" + std::to_string(_line) + ": " + _message);
}

// The scene reader binds what is there; this walks the same field list and refuses an entry that leaves
// a field out, as the build tools do, so that a forgotten attribute is not silently a default.
class Presence : public engine::FieldVisitor {
 public:
  Presence(pugi::xml_node _node, const XmlLines& _lines, const std::string& _file)
      : node(_node), lines(_lines), file(_file) {}

  void Field(const char* _name, bool&) override { Need(_name); }
  void Field(const char* _name, int&) override { Need(_name); }
  void Field(const char* _name, float&) override { Need(_name); }
  void Field(const char* _name, std::string&) override { Need(_name); }
  void Field(const char* _name, engine::Vector2&) override { Need(_name); }
  void Field(const char* _name, engine::Vector3&) override { Need(_name); }
  void Field(const char* _name, engine::Color&) override { Need(_name); }
  void Field(const char* _name, engine::AssetRef&) override { Need(_name); }
  void Field(const char* _name, engine::ObjectRefBase&) override { Need(_name); }
  void EnumField(const char* _name, int&, const char* const*, int) override { Need(_name); }
  void Record(const char* _name, void*, void (*)(void*, engine::FieldVisitor&)) override {
    if (!node.child(_name)) Fail(file, lines.Of(node), std::string("missing <") + _name + ">");
  }
  void List(const char* _name, engine::ListAccess& _list) override {
    pugi::xml_node list = node.child(_name);
    if (!list) {
      if (OPTIONAL_LISTS.count(_name)) return;
      Fail(file, lines.Of(node), std::string("missing <") + _name + ">");
    }
    std::vector<pugi::xml_node> entries;
    for (pugi::xml_node e : list.children())
      if (e.type() == pugi::node_element) entries.push_back(e);
    // The visited lists belong to a scratch item, so each is given as many entries as the XML has
    // before they are visited, each with a Presence for its own node.
    _list.Resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
      Presence entry(entries[i], lines, file);
      _list.VisitEntry(i, entry);
    }
  }

 private:
  void Need(const char* _name) {
    // An attribute written as an empty string counts as present here; CheckRules refuses empty
    // wildcards and sheet patterns later.
    if (!node.attribute(_name) && !OPTIONAL_ATTRIBUTES.count(_name))
      Fail(file, lines.Of(node), std::string("missing attribute ") + _name);
  }

  static inline const std::set<std::string> OPTIONAL_ATTRIBUTES = {"SheetPattern"};
  static inline const std::set<std::string> OPTIONAL_LISTS = {"exclusives", "transparents"};
  pugi::xml_node node;
  const XmlLines& lines;
  const std::string& file;
};

// The lines of a list's entries, each of which must be an element named _entry.
std::vector<int> EntryLines(const pugi::xml_node& _list, const char* _entry, const char* _expected, const XmlLines& _lines,
                            const std::string& _file) {
  // A null list node has no children, so an optional list that is left out gives no lines.
  // Comments and other non-element nodes are skipped, which keeps position i here equal to entry i
  // of the bound list.
  std::vector<int> out;
  for (pugi::xml_node e : _list.children()) {
    if (e.type() != pugi::node_element) continue;
    if (std::string_view(e.name()) != _entry) Fail(_file, _lines.Of(e), std::string("expected ") + _expected);
    out.push_back(_lines.Of(e));
  }
  return out;
}

void CheckRules(const Item& _item, const pugi::xml_node& _root, const XmlLines& _lines) {
  const std::string& file = _item.File;
  static const std::set<std::string> TAGS = {"Makeup", "Dressup", "Album"};
  if (!TAGS.count(_item.tag)) Fail(file, _item.Line, "tag must be Makeup, Dressup or Album, not \"" + _item.tag + "\"");
  for (const std::string* w : {&_item.indexWildcard, &_item.levelWildcard, &_item.typeWildcard, &_item.sceneWildcard,
                               &_item.statusWildcard})
    if (w->empty()) Fail(file, _item.Line, "wildcards must not be empty");
  if (_item.hasDefault && _item.defaultName.empty()) Fail(file, _item.Line, "hasDefault is true but defaultName is empty");
  // Entry 0 serves Events and the album, so it must exist. Looks level n reads entry n: a list of
  // three entries covers Looks levels 1 and 2.
  if (_item.levels.empty())
    Fail(file, _lines.Of(_root.child("levels")), "<levels> needs at least the entry for Events and the album");
  size_t i = 0;
  for (pugi::xml_node l : _root.child("levels").children()) {
    if (l.type() != pugi::node_element) continue;
    const Item::Level& level = _item.levels[i++];
    // The parsed string alone does not show whether the attribute was left out, which is allowed,
    // or written empty, which is refused, so the XML node is asked first.
    if (l.attribute("SheetPattern") && level.SheetPattern.empty())
      Fail(file, level.Line, "SheetPattern is empty; leave it out for a level without sheets");
    const std::pair<const char*, int> counts[] = {{"SheetCount", level.SheetCount},
                                                  {"LooksCount", level.LooksCount},
                                                  {"EventsCount", level.EventsCount},
                                                  {"AlbumCount", level.AlbumCount}};
    for (auto [field, value] : counts)
      if (value < 0)
        Fail(file, level.Line, std::string(field) + " must be a whole number of at least 0, not \"" + std::to_string(value) + "\"");
  }
}

}  // namespace

void Item::Level::Visit(engine::FieldVisitor& _v) {
  _v.Field("SheetPattern", SheetPattern);
  _v.Field("SheetCount", SheetCount);
  _v.Field("LooksCount", LooksCount);
  _v.Field("EventsCount", EventsCount);
  _v.Field("AlbumCount", AlbumCount);
}

// ReadConfigText binds these fields by name and Presence walks the same list, so a field added
// here becomes mandatory in every item file unless its name joins one of the optional sets.
void Item::Visit(engine::FieldVisitor& _v) {
  _v.Field("tag", tag);
  _v.Field("levels", levels);
  _v.Field("hasDefault", hasDefault);
  _v.Field("defaultName", defaultName);
  _v.Field("indexWildcard", indexWildcard);
  _v.Field("levelWildcard", levelWildcard);
  _v.Field("typeWildcard", typeWildcard);
  _v.Field("sceneWildcard", sceneWildcard);
  _v.Field("statusWildcard", statusWildcard);
  _v.Field("itemPattern", itemPattern);
  _v.Field("thumbnailPattern", thumbnailPattern);
  _v.Field("buttonPattern", buttonPattern);
  _v.Field("exclusives", exclusives);
  _v.Field("transparents", transparents);
  _v.Field("zoomType", zoomType);
  _v.Field("stamp", stamp);
}

// Goes over the text twice: ReadConfigText binds the values, then a walk over the XML tree finds
// fields left out and collects line numbers for later messages. A failed check throws, so no
// half-checked item is returned.
std::unique_ptr<Item> Item::Parse(const std::string& _text, const std::string& _file, const std::string& _name) {
  auto item = std::make_unique<Item>();
  // Well-formed XML, known fields and values of the right kind (zoomType among them), with file and line.
  engine::ReadConfigText(_text, _file, "Item", item.get(),
                         [](void* _r, engine::FieldVisitor& _v) { static_cast<Item*>(_r)->Visit(_v); });
  item->name = _name;
  item->File = _file;
  pugi::xml_document doc;
  doc.load_buffer(_text.data(), _text.size());  // it parsed above
  pugi::xml_node root = doc.document_element();
  XmlLines lines(_text);
  item->Line = lines.Of(root);
  // The presence walk resizes the lists it visits, so it runs on a throwaway item and leaves the
  // parsed one as it is.
  Item scratch;
  Presence presence(root, lines, _file);
  scratch.Visit(presence);
  std::vector<int> levelLines = EntryLines(root.child("levels"), "Level", "<Level .../> inside <levels>", lines, _file);
  // Must come before CheckRules, which quotes these lines in its messages.
  for (size_t i = 0; i < levelLines.size(); ++i) item->levels[i].Line = levelLines[i];
  item->ExclusivesLines = EntryLines(root.child("exclusives"), "Ref", "<Ref address=\"...\"/>", lines, _file);
  item->TransparentsLines = EntryLines(root.child("transparents"), "Ref", "<Ref address=\"...\"/>", lines, _file);
  CheckRules(*item, root, lines);
  return item;
}

// ---- the catalogue ----

namespace {

// Each item sits behind its own pointer, so references handed out by Get stay valid while other
// entries are added.
std::map<std::string, std::unique_ptr<Item>>& Entries() {
  static std::map<std::string, std::unique_ptr<Item>> entries;
  return entries;
}

}  // namespace

const Item& Item::Get(const std::string& _name) {
  auto& entries = Entries();
  if (auto it = entries.find(_name); it != entries.end()) return *it->second;
  const engine::AssetEntry* asset = engine::Assets::GetCatalogue().Find(_name);
  if (!asset || asset->Type != engine::AssetType::Config)
    throw engine::ContentError("'" + _name + "' is not an item catalogue entry: the content has no configuration asset of that address");
  std::shared_ptr<engine::TextAsset> text;
  try {
    text = std::static_pointer_cast<engine::TextAsset>(engine::Assets::LoadNow(_name, engine::AssetType::Config));
  } catch (const engine::ContentError&) {
    throw;
  } catch (const std::exception& e) {
    throw engine::ContentError(asset->File + ": " + e.what());
  }
  std::unique_ptr<Item> item = Parse(text->Text, text->File, _name);
  // Stored after Parse has succeeded, so an entry that fails is not kept and the next Get tries it
  // again.
  return *(entries[_name] = std::move(item));
}

// References from Get, and the pointers that items hold to each other, end here.
void Item::ClearCatalogue() { Entries().clear(); }

// ---- counts and sheets ----

const std::vector<const Item*>& Item::Resolve(const std::vector<engine::AssetRef>& _refs, std::vector<const Item*>& _out,
                                              bool& _resolved, const char* _what) const {
  if (_resolved) return _out;
  // Set before the loop so that the work is done once even when references fail: a bad one is
  // logged a single time and not retried. The result can be shorter than the list of references,
  // so positions in the two need not match.
  _resolved = true;
  for (const engine::AssetRef& r : _refs) {
    try {
      _out.push_back(&Get(r.Address));
    } catch (const std::exception& e) {
      engine::Log::Error(Cyan(name) + " lists " + _what + " " + Cyan(r.Address) + ", which is left out: " + e.what());
    }
  }
  return _out;
}

const std::vector<const Item*>& Item::Exclusives() const {
  return Resolve(exclusives, exclusiveItems, exclusivesResolved, "the exclusive");
}

const std::vector<const Item*>& Item::Transparents() const {
  return Resolve(transparents, transparentItems, transparentsResolved, "the transparent");
}

// Picks the levels entry whose sheets are in use. Both tests are joined before the choice is made:
// Looks level 3 in the dress-up scene gives 3, Looks level 3 in the album gives 0, and Events
// level 5 gives 0.
int Item::SheetLevel() {
  const Session& s = CurrentSession();
  return s.Type == GameType::Events || s.Scene == GameSceneType::Album ? 0 : s.Level;
}

// The album is tested before the type, because a session in the album still has a type: with Looks
// and level 2 the album takes AlbumCount of entry 0, not LooksCount of entry 2.
int Item::ItemCount() const {
  const Session& s = CurrentSession();
  // The counts live in one levels entry; an entry the author did not provide offers nothing rather than
  // reading past the list.
  auto entry = [&](int _at, const std::string& _for) -> const Level* {
    if (_at >= 0 && size_t(_at) < levels.size()) return &levels[size_t(_at)];
    engine::Log::Error(Cyan(name) + " has no levels entry " + Cyan(_at) + " for " + _for + " (it has " +
                       Cyan(static_cast<long long>(levels.size())) + "); it offers no items there");
    return nullptr;
  };
  if (s.Scene == GameSceneType::Album) {
    const Level* l = entry(0, "the album");
    return l ? l->AlbumCount : 0;
  }
  if (s.Type == GameType::Looks) {
    const Level* l = entry(s.Level, "Looks level " + std::to_string(s.Level));
    return l ? l->LooksCount : 0;
  }
  if (s.Type == GameType::Events) {
    const Level* l = entry(0, "Events");
    return l ? l->EventsCount : 0;
  }
  engine::Log::Error("Something went wrong");
  return 0;
}

// False means that the level has no entry or no sheets, so nothing was loaded; true comes after
// the wait for the atlas.
engine::Task<bool> Item::Load() const {
  int level = SheetLevel();
  if (level < 0 || size_t(level) >= levels.size() || !levels[size_t(level)].HasSheets()) co_return false;
  // Everything the load needs is copied first: nothing of the entry is read after the wait.
  std::vector<LoadRequest> requests = LoadRequests(level);
  std::string atlas = name;
  std::string atlasTag = tag;
  co_await SpriteManager::LoadAtlas(std::move(atlas), std::move(atlasTag), std::move(requests));
  co_return true;
}

// ---- sprite names ----

std::string Item::ItemSprite(int _level, int _index) const {
  // The level goes in first, then the index. With wildcards @ and #, the pattern Hat @-# for level
  // 3 and index 12 becomes Hat 3-#, then Hat 3-12. A digit as index wildcard would also match
  // inside the level number.
  return ReplaceAll(ReplaceAll(itemPattern, levelWildcard, std::to_string(_level)), indexWildcard, std::to_string(_index));
}

std::string Item::ThumbnailSprite(int _level, int _index) const {
  return ReplaceAll(ReplaceAll(thumbnailPattern, levelWildcard, std::to_string(_level)), indexWildcard,
                    std::to_string(_index));
}

// Fills in status, type and scene in turn, each over the result of the step before. A wildcard
// that also occurs in a word already put in is replaced there too: a typeWildcard of n would hit
// the n of On.
std::string Item::ButtonSprite(bool _on, GameType _type, GameSceneType _scene) const {
  std::string sprite = ReplaceAll(buttonPattern, statusWildcard, _on ? "On" : "Off");
  sprite = ReplaceAll(sprite, typeWildcard, EnumName(_type));
  return ReplaceAll(sprite, sceneWildcard, EnumName(_scene));
}

std::string Item::SheetName(int _level, int _sheet) const {
  if (_level < 0 || size_t(_level) >= levels.size()) return "";
  return ReplaceAll(levels[size_t(_level)].SheetPattern, indexWildcard, std::to_string(_sheet));
}

// Makes one request per sheet, counted from 0: with SheetCount 2, index wildcard # and the pattern
// Hat #, the requests are Hat 0 with Hat 0A and Hat 1 with Hat 1A. An unknown level gives an empty
// list, as does one without sheets.
std::vector<LoadRequest> Item::LoadRequests(int _level) const {
  std::vector<LoadRequest> requests;
  if (_level < 0 || size_t(_level) >= levels.size() || !levels[size_t(_level)].HasSheets()) return requests;
  for (int s = 0; s < levels[size_t(_level)].SheetCount; ++s) {
    std::string sheet = SheetName(_level, s);
    requests.push_back(LoadRequest{sheet, sheet + "A"});
  }
  return requests;
}

// ---- sprites on images ----

namespace {

// Has to run after the sprite is set, since it looks at the result: an image left without a sprite
// has its whole object switched off, and a later call that finds one switches it on again.
void ShowWhenDrawn(engine::Image* _image) {
  if (engine::GameObject* o = _image->Owner()) o->SetActive(_image->GetSprite() != nullptr);
}

}  // namespace

// Index 0 shows the default sprite if the entry has one and otherwise clears the image, which
// hides its object. Other numbers are looked up in the item's own atlas.
void Item::SetItem(engine::Image* _image, int _index) const {
  if (!_image) return;
  if (_index != 0) SpriteManager::SetSprite(_image, name, ItemSprite(SheetLevel(), _index));
  else if (hasDefault) SpriteManager::SetSprite(_image, DEFAULTS_ATLAS, defaultName);
  else _image->SetSprite(nullptr);
  ShowWhenDrawn(_image);
}

void Item::SetThumbnail(engine::Image* _image, int _index) const {
  if (!_image) return;
  SpriteManager::SetSprite(_image, name, ThumbnailSprite(SheetLevel(), _index));
  ShowWhenDrawn(_image);
}

void Item::SetThumbnail(engine::Image* _image, int _index, engine::Vector2 _pivot, engine::Vector2 _sizeDelta,
                        engine::Vector2 _anchoredPosition) const {
  if (!_image) return;
  SpriteManager::SetSprite(_image, name, ThumbnailSprite(SheetLevel(), _index), _pivot, _sizeDelta, _anchoredPosition);
  ShowWhenDrawn(_image);
}

// Buttons come from the runtime atlas, not the item's own, so they do not depend on Load. The name
// follows the session at the time of the call, so an image already set keeps its sprite when the
// session changes.
void Item::SetButton(engine::Image* _image, bool _on) const {
  if (!_image) return;
  const Session& s = CurrentSession();
  SpriteManager::SetSprite(_image, RUNTIME_ATLAS, ButtonSprite(_on, s.Type, s.Scene));
  ShowWhenDrawn(_image);
}

}  // namespace game
