/*
 * Loads one item entry from XML and builds sheet and sprite names from its patterns. Load reads
 * the root attributes, then the levels, then the reference lists, and stops at the first fault
 * through the file's Fail. The name methods fill wildcards in the stored patterns with ReplaceAll,
 * so they depend on the wildcards Load has checked. A level's position in the list is its number.
 */
#include "tools/common/ItemConfig.h"

#include <charconv>
#include <set>

#include "tools/common/XmlFile.h"

namespace tools {

std::string ReplaceAll(std::string _text, const std::string& _from, const std::string& _to) {
  // An empty search text matches at every position, so the loop below would not end.
  if (_from.empty()) return _text;
  // The search goes on behind the inserted text, so a replacement that contains the search text is
  // not replaced again: "#" to "##" turns "a#" into "a##" and stops.
  for (size_t at = _text.find(_from); at != std::string::npos; at = _text.find(_from, at + _to.size()))
    _text.replace(at, _from.size(), _to);
  return _text;
}

int ItemConfig::CountAtSheetLevel(int _level) const {
  if (_level < 0 || _level >= int(levels.size())) return 0;
  const auto& l = levels[size_t(_level)];
  // Entry 0 takes the larger of its two counts: 8 for Events and 0 for the album give 8. Levels
  // outside the list offer 0 items.
  return _level == 0 ? std::max(l.EventsCount, l.AlbumCount) : l.LooksCount;
}

std::string ItemConfig::SheetName(int _level, int _sheet) const {
  // The level must exist and have a SheetPattern. Load leaves the pattern unset when the attribute
  // is absent, so callers check for it first.
  return ReplaceAll(*levels[size_t(_level)].SheetPattern, indexWildcard, std::to_string(_sheet));
}

std::string ItemConfig::ItemSprite(int _level, int _index) const {
  // The level goes in first and the index second, over the result. With wildcards "{L}" and "{I}",
  // the pattern "Hat {L}-{I}" gives "Hat 2-5" for level 2, item 5.
  auto name = ReplaceAll(itemPattern, levelWildcard, std::to_string(_level));
  return ReplaceAll(name, indexWildcard, std::to_string(_index));
}

std::string ItemConfig::ThumbnailSprite(int _level, int _index) const {
  auto name = ReplaceAll(thumbnailPattern, levelWildcard, std::to_string(_level));
  return ReplaceAll(name, indexWildcard, std::to_string(_index));
}

std::string ItemConfig::ButtonSprite(bool _on, const std::string& _type, const std::string& _scene) const {
  // Status, type and scene are filled in that order, so an inserted type is itself searched for
  // the scene wildcard.
  auto name = ReplaceAll(buttonPattern, statusWildcard, _on ? "On" : "Off");
  name = ReplaceAll(name, typeWildcard, _type);
  return ReplaceAll(name, sceneWildcard, _scene);
}

// The tags double as scene names, so no mapping is needed.
std::string ItemConfig::SceneName() const { return tag; }

namespace {

const std::set<std::string> TAGS = {"Makeup", "Dressup", "Album"};
const std::set<std::string> ZOOM_TYPES = {"None", "Body", "Head", "Legs", "Feet", "HandRight", "HandLeft"};

std::string Required(const XmlFile& _file, const pugi::xml_node& _node, const char* _name) {
  auto a = _node.attribute(_name);
  // Only absence fails here. An attribute that is present but empty passes, and callers that need
  // a value test for it themselves.
  if (!a) _file.Fail(_node, std::string("missing attribute ") + _name);
  return a.value();
}

bool ParseBool(const XmlFile& _file, const pugi::xml_node& _node, const char* _name) {
  auto v = Required(_file, _node, _name);
  if (v == "true") return true;
  if (v == "false") return false;
  // No return follows, so this relies on Fail throwing.
  _file.Fail(_node, std::string(_name) + " must be \"true\" or \"false\", not \"" + v + "\"");
}

int ParseInt(const XmlFile& _file, const pugi::xml_node& _node, const char* _name) {
  auto v = Required(_file, _node, _name);
  int out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // The number must fill the whole attribute. "12a", " 12", "+12" and an empty value fail, as do
  // negative numbers and values too large for an int.
  if (ec != std::errc() || end != v.data() + v.size() || out < 0)
    _file.Fail(_node, std::string(_name) + " must be a whole number of at least 0, not \"" + v + "\"");
  return out;
}

void CheckAttributes(const XmlFile& _file, const pugi::xml_node& _node, const std::set<std::string>& _known) {
  // Catches misspelt names, which would otherwise leave an optional setting such as SheetPattern
  // silently unset.
  for (auto a : _node.attributes())
    if (!_known.count(a.name())) _file.Fail(_node, std::string("unknown attribute ") + a.name());
}

void ReadRefs(const XmlFile& _file, const pugi::xml_node& _list, std::vector<std::string>& _out,
              std::vector<int>& _lines) {
  for (auto child : _list.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string(child.name()) != "Ref") _file.Fail(child, "expected <Ref address=\"...\"/>");
    // Address and line are pushed together, so the same index in both lists belongs to one
    // reference. Whether the address exists is not checked here.
    _out.push_back(Required(_file, child, "address"));
    _lines.push_back(_file.LineOf(child));
  }
}

}  // namespace

ItemConfig ItemConfig::Load(const XmlFile& _file, const std::string& _name) {
  auto root = _file.Root();
  if (std::string(root.name()) != "Item") _file.Fail(root, "root element must be <Item>");
  CheckAttributes(_file, root,
                  {"tag", "hasDefault", "defaultName", "indexWildcard", "levelWildcard", "typeWildcard",
                   "sceneWildcard", "statusWildcard", "itemPattern", "thumbnailPattern", "buttonPattern",
                   "zoomType", "stamp"});
  ItemConfig c;
  c.Name = _name;
  c.File = _file.Name();
  c.Line = _file.LineOf(root);
  c.tag = Required(_file, root, "tag");
  if (!TAGS.count(c.tag)) _file.Fail(root, "tag must be Makeup, Dressup or Album, not \"" + c.tag + "\"");
  c.hasDefault = ParseBool(_file, root, "hasDefault");
  c.defaultName = Required(_file, root, "defaultName");
  // The attribute has to be present either way, but it may be empty when there is no default.
  if (c.hasDefault && c.defaultName.empty()) _file.Fail(root, "hasDefault is true but defaultName is empty");
  c.indexWildcard = Required(_file, root, "indexWildcard");
  c.levelWildcard = Required(_file, root, "levelWildcard");
  c.typeWildcard = Required(_file, root, "typeWildcard");
  c.sceneWildcard = Required(_file, root, "sceneWildcard");
  c.statusWildcard = Required(_file, root, "statusWildcard");
  // With an empty wildcard ReplaceAll changes nothing, so different items would end up with the
  // same sprite name.
  for (auto* w : {&c.indexWildcard, &c.levelWildcard, &c.typeWildcard, &c.sceneWildcard, &c.statusWildcard})
    if (w->empty()) _file.Fail(root, "wildcards must not be empty");
  c.itemPattern = Required(_file, root, "itemPattern");
  c.thumbnailPattern = Required(_file, root, "thumbnailPattern");
  c.buttonPattern = Required(_file, root, "buttonPattern");
  c.zoomType = Required(_file, root, "zoomType");
  if (!ZOOM_TYPES.count(c.zoomType)) _file.Fail(root, "unknown zoomType \"" + c.zoomType + "\"");
  c.stamp = ParseBool(_file, root, "stamp");

  auto levels = root.child("levels");
  if (!levels) _file.Fail(root, "missing <levels>");
  for (auto l : levels.children()) {
    if (l.type() != pugi::node_element) continue;
    if (std::string(l.name()) != "Level") _file.Fail(l, "expected <Level .../> inside <levels>");
    CheckAttributes(_file, l, {"SheetPattern", "SheetCount", "LooksCount", "EventsCount", "AlbumCount"});
    ItemLevel level;
    level.Line = _file.LineOf(l);
    // Keeps an absent pattern apart from an empty one; the four counts below are required.
    if (auto p = l.attribute("SheetPattern")) level.SheetPattern = p.value();
    level.SheetCount = ParseInt(_file, l, "SheetCount");
    level.LooksCount = ParseInt(_file, l, "LooksCount");
    level.EventsCount = ParseInt(_file, l, "EventsCount");
    level.AlbumCount = ParseInt(_file, l, "AlbumCount");
    c.levels.push_back(level);
  }
  // Entry 0 must exist because CountFor in the table writer reads it without a check.
  if (c.levels.empty()) _file.Fail(levels, "<levels> needs at least the entry for Events and the album");
  // Collects the reference lists, which may stand before or after the levels; levels is accepted
  // here because it was read above.
  for (auto child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    std::string n = child.name();
    if (n == "exclusives") ReadRefs(_file, child, c.exclusives, c.exclusivesLines);
    else if (n == "transparents") ReadRefs(_file, child, c.transparents, c.transparentsLines);
    else if (n != "levels") _file.Fail(child, "unknown element <" + n + ">");
  }
  return c;
}

}  // namespace tools
