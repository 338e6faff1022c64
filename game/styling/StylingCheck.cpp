/*
 * Cross-checks item entries, sprite sheets, scene layers and tables, and gathers every mismatch as
 * text in one fault list that all the helpers share by reference. Entries are read completely
 * before anything refers to them, because references are looked up by name among those that parsed
 * and those that failed. Scenes and templates come next; they check their layers at once but only
 * collect the addresses of lock and transparency tables, which are checked after the last scene. A
 * name whose entry failed to parse is not reported again by those who refer to it.
 */
#include "game/styling/StylingCheck.h"

// Sections: places in files; sprite sheets; the entries; item layers and particle tables; lock and
// transparency tables; the run.

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/SceneFile.h"
#include "engine/io/File.h"
#include "game/data/TableParsing.h"
#include "game/styling/Item.h"
#include "game/styling/ParticlePositionTable.h"
#include "game/styling/PickerTemplateCheck.h"
#include "game/data/XmlLines.h"

namespace game {
namespace {

// ---- places in files ----

std::string At(const std::string& _file, int _line) { return _file + (_line > 0 ? ":" + std::to_string(_line) : "") + ": "; }

// Items a sheet level offers, whichever of Events and the album the entry serves (entry 0 serves both).
int CountAtSheetLevel(const Item& _item, int _level) {
  // Taking the larger count at level 0 checks every sprite either mode can ask for: with 12 Events
  // items and 8 album items, sprites 1 to 12 must exist.
  const Item::Level& l = _item.levels[size_t(_level)];
  return _level == 0 ? std::max(l.EventsCount, l.AlbumCount) : l.LooksCount;
}

// ---- sprite sheets ----

struct SheetNames {
  std::string Fault;  // why its sprites cannot be known; empty when they can
  std::set<std::string> Names;
};

// A cache by sheet name. The references it returns stay valid as more sheets are added, since
// std::map does not move its elements; CheckLevel and CheckFixedAtlases keep pointers to several
// at once.
class Sheets {
 public:
  // The sprite names of a sheet, its descriptor read once however many entries name it; Fault says why
  // there are none when the sheet is not catalogued or its descriptor does not read.
  const SheetNames& Of(const std::string& _sheet) {
    auto it = sheets.find(_sheet);
    if (it != sheets.end()) return it->second;
    SheetNames names;
    const engine::AssetEntry* e = engine::Assets::GetCatalogue().Find(_sheet);
    std::string text, error;
    pugi::xml_document doc;
    // The order of the tests matters: the entry is used for its descriptor only once it is known
    // to exist, and the text is parsed only once it has been read. The first failure becomes the
    // fault.
    if (!e || e->Type != engine::AssetType::Sprites) {
      names.Fault = "the content has no sprite sheet '" + _sheet + "'";
    } else if (!ReadContentText(e->SpritesFile, text, error)) {
      names.Fault = "the descriptor of sheet '" + _sheet + "' cannot be read: " + error;
    } else if (!doc.load_buffer(text.data(), text.size()) || std::string_view(doc.document_element().name()) != "Sprites") {
      names.Fault = "the descriptor " + e->SpritesFile + " of sheet '" + _sheet + "' is not a <Sprites> document";
    } else {
      for (pugi::xml_node s : doc.document_element().children("Sprite")) names.Names.insert(s.attribute("name").as_string());
    }
    // A failure is stored as well, so a bad descriptor is not read again and every entry that
    // names the sheet gets the same Fault.
    return sheets.emplace(_sheet, std::move(names)).first->second;
  }

 private:
  std::map<std::string, SheetNames> sheets;
};

// ---- the entries ----

class Entries {
 public:
  // Keeps references to both arguments, which must outlive this object.
  Entries(Sheets& _sheets, std::vector<std::string>& _faults) : sheets(_sheets), faults(_faults) {}

  // Fills items and broken, and must finish before CheckAll, because an entry may name another
  // that comes later in the catalogue.
  void Read() {
    for (const engine::AssetEntry* e : engine::Assets::GetCatalogue().OfType(engine::AssetType::Config)) {
      std::string text, error;
      if (!ReadContentText(e->File, text, error)) {
        faults.push_back(e->File + ": cannot read '" + e->Address + "': " + error);
        continue;
      }
      pugi::xml_document doc;
      // Configuration assets with another root are not item entries and are passed over.
      if (!doc.load_buffer(text.data(), text.size()) || std::string_view(doc.document_element().name()) != "Item") continue;
      try {
        // The right side of an assignment is evaluated first, so when Parse throws, no null entry
        // is left in items for CheckAll to dereference.
        items[e->Address] = Item::Parse(text, e->File, e->Address);
      } catch (const std::exception& ex) {
        faults.push_back(ex.what());
        // Remembering the name lets later checks tell an entry that failed from one that does not
        // exist.
        broken.insert(e->Address);
      }
    }
  }

  // An entry that read, or nullptr; a broken one has been reported already.
  const Item* Find(const std::string& _name) const {
    // Returns a pointer owned by items; it stays valid as long as this object, since nothing is
    // removed.
    auto it = items.find(_name);
    return it == items.end() ? nullptr : it->second.get();
  }
  bool IsBroken(const std::string& _name) const { return broken.count(_name) != 0; }
  // Counts only entries that parsed, not the broken ones.
  int Count() const { return int(items.size()); }

  // Goes through the entries in order of address, so the faults come out in the same order on each
  // run over the same content.
  void CheckAll() {
    for (auto& [name, item] : items) {
      CheckRefs(*item, item->exclusives, item->ExclusivesLines, "exclusives");
      CheckRefs(*item, item->transparents, item->TransparentsLines, "transparents");
      for (size_t l = 0; l < item->levels.size(); ++l) CheckLevel(*item, int(l));
      CheckFixedAtlases(*item);
    }
  }

 private:
  void CheckRefs(const Item& _item, const std::vector<engine::AssetRef>& _refs, const std::vector<int>& _lines,
                 const char* _what) {
    // _lines runs parallel to _refs; a reference without a line of its own is reported at the line
    // of the item.
    for (size_t i = 0; i < _refs.size(); ++i)
      if (!Find(_refs[i].Address) && !IsBroken(_refs[i].Address))
        faults.push_back(At(_item.File, i < _lines.size() ? _lines[i] : _item.Line) + _what + " names '" +
                         _refs[i].Address + "', which is no item catalogue entry");
  }

  // Collects the names of all sheets of the level first, then looks up each sprite the patterns
  // produce. A missing or unreadable sheet ends the check of this level, since its sprites would
  // otherwise all be reported as missing too.
  void CheckLevel(const Item& _item, int _level) {
    const Item::Level& level = _item.levels[size_t(_level)];
    if (!level.HasSheets()) return;
    std::string at = At(_item.File, level.Line);
    std::vector<const SheetNames*> levelSheets;
    for (int s = 0; s < level.SheetCount; ++s) {
      std::string sheet = _item.SheetName(_level, s);
      const engine::AssetEntry* e = engine::Assets::GetCatalogue().Find(sheet);
      if (!e || e->Type != engine::AssetType::Sprites) {
        faults.push_back(at + "level " + std::to_string(_level) + " names sheet '" + sheet + "', which the content lacks");
        return;
      }
      // A missing alpha texture is reported but does not stop the check: the sprite names come
      // from the main sheet's descriptor alone.
      const engine::AssetEntry* alpha = engine::Assets::GetCatalogue().Find(sheet + "A");
      if (!alpha || alpha->Type != engine::AssetType::Texture)
        faults.push_back(at + "sheet '" + sheet + "' has no alpha texture '" + sheet + "A' in the content");
      const SheetNames& names = sheets.Of(sheet);
      if (!names.Fault.empty()) {
        faults.push_back(at + names.Fault);
        return;
      }
      levelSheets.push_back(&names);
    }
    // A sprite may lie in any sheet of the level; which one does not matter here.
    auto inLevel = [&](const std::string& _sprite) {
      for (const SheetNames* s : levelSheets)
        if (s->Names.count(_sprite)) return true;
      return false;
    };
    int count = CountAtSheetLevel(_item, _level);
    // The pattern text is carried along only to be quoted in the message; the sprite names
    // themselves come from ItemSprite and ThumbnailSprite.
    const std::pair<const char*, const std::string*> patterns[] = {{"itemPattern", &_item.itemPattern},
                                                                   {"thumbnailPattern", &_item.thumbnailPattern}};
    for (auto [field, pattern] : patterns) {
      // One line per pattern and level: a typo in a pattern would otherwise repeat for every item.
      std::string first;
      int missing = 0;
      // Items are numbered from 1, so a count of 0 asks for no sprite at all.
      for (int i = 1; i <= count; ++i) {
        // Comparing through string_view compares the characters, not the addresses of the two
        // literals.
        std::string sprite = field == std::string_view("itemPattern") ? _item.ItemSprite(_level, i) : _item.ThumbnailSprite(_level, i);
        if (inLevel(sprite)) continue;
        // Only the first missing name is kept for the message; the rest are just counted.
        if (missing++ == 0) first = sprite;
      }
      // If items 11 and 12 of 12 are missing, the fault names the sprite of item 11 and adds "1
      // more of its 12 items".
      if (missing > 0)
        faults.push_back(at + field + " \"" + *pattern + "\" names sprite '" + first + "', which is in no sheet of level " +
                         std::to_string(_level) + (missing > 1 ? " (" + std::to_string(missing - 1) + " more of its " +
                                                                     std::to_string(count) + " items are missing too)"
                                                               : ""));
    }
  }

  // Checks the sprites that do not depend on a level: the default look, if the item has one, and
  // the category button in each of its states.
  void CheckFixedAtlases(const Item& _item) {
    std::string at = At(_item.File, _item.Line);
    if (_item.hasDefault) {
      const SheetNames& defaults = sheets.Of(StylingCheck::DEFAULTS_SHEET);
      // An unreadable sheet is a fault of the sheet, met by every entry with a default, so it goes
      // through Once; a missing sprite belongs to this entry and is reported directly.
      if (!defaults.Fault.empty()) Once(at + "the default look cannot be checked: " + defaults.Fault);
      else if (!defaults.Names.count(_item.defaultName))
        faults.push_back(at + "defaultName '" + _item.defaultName + "' is not in sheet '" + StylingCheck::DEFAULTS_SHEET +
                         "' of the atlas Defaults");
    }
    std::vector<const SheetNames*> runtime;
    for (const char* sheet : StylingCheck::RUNTIME_SHEETS) {
      const SheetNames& names = sheets.Of(sheet);
      if (!names.Fault.empty()) {
        Once(at + "the category buttons cannot be checked: " + names.Fault);
        // With one sheet unknown, a sprite not found in the other proves nothing, so the buttons
        // are left unchecked.
        return;
      }
      runtime.push_back(&names);
    }
    // Any tag other than Makeup and Dressup is checked with the button sprites of the album.
    GameSceneType scene = _item.tag == "Makeup" ? GameSceneType::Makeup
                          : _item.tag == "Dressup" ? GameSceneType::Dressup
                                                   : GameSceneType::Album;
    // Two game types times off and on make four names to look up; each may be in either sheet.
    for (GameType type : {GameType::Looks, GameType::Events})
      for (bool on : {false, true}) {
        std::string sprite = _item.ButtonSprite(on, type, scene);
        if (std::any_of(runtime.begin(), runtime.end(), [&](const SheetNames* _s) { return _s->Names.count(sprite) != 0; }))
          continue;
        faults.push_back(at + "buttonPattern \"" + _item.buttonPattern + "\" names sprite '" + sprite +
                         "', which is in no sheet of the atlas Runtime");
        return;  // the other states would repeat it
      }
  }

  // A fault of the content as a whole, reported once however many entries meet it.
  void Once(const std::string& _fault) {
    // Cuts the leading "file:line: " that At wrote, so the same fault met by two entries gives the
    // same key. The fault kept is the first one, with the place of the entry that met it first.
    // The text passed in must start with such a prefix.
    std::string whole = _fault.substr(_fault.find(": ") + 2);
    if (reported.insert(whole).second) faults.push_back(_fault);
  }

  Sheets& sheets;
  std::vector<std::string>& faults;
  // Keyed by catalogue address, the same name that references and layers use.
  std::map<std::string, std::unique_ptr<Item>> items;
  // Addresses whose parsing threw; they are not in items.
  std::set<std::string> broken;
  // Fault texts without their place, used only by Once.
  std::set<std::string> reported;
};

// ---- item layers and particle tables ----

class SceneFiles {
 public:
  // _entries must have been read already, since layers are looked up in it during Check.
  SceneFiles(const Entries& _entries, std::vector<std::string>& _faults) : entries(_entries), faults(_faults) {}

  // Can be called for one file after another: layer faults are reported at once, while table
  // addresses add up in tables across the calls.
  void Check(const std::string& _text, const std::string& _file) {
    pugi::xml_document doc;
    if (!doc.load_buffer(_text.data(), _text.size())) return;  // the scene reader reports it
    // Built from the same text as the document, so that a node can be traced back to its line.
    XmlLines lines(_text);
    std::vector<pugi::xml_node> objects;
    for (pugi::xml_node o : doc.document_element().children("Object")) objects.push_back(o);
    // Walks the tree with a list of pending objects instead of recursion, so deep nesting costs no
    // call stack. Nested objects and components are both children of an object element, and the
    // name tells them apart.
    while (!objects.empty()) {
      pugi::xml_node object = objects.back();
      objects.pop_back();
      for (pugi::xml_node c : object.children()) {
        if (c.type() != pugi::node_element) continue;
        std::string_view type = c.name();
        if (type == "Object") objects.push_back(c);
        else if (type == "ItemLayer") CheckLayer(c, At(_file, lines.Of(c)));
        else if (type == "LockManager") AddTables(c.child("lockData"), "lock");
        else if (type == "TransparencyManager") AddTables(c.child("transparencyData"), "transparency");
      }
    }
  }

  // Addresses of the lock and transparency tables, with the kind that reads them.
  const std::vector<std::pair<std::string, std::string>>& Tables() const { return tables; }

 private:
  // _at is the finished "file:line: " prefix of the layer. A bad item name does not end the check:
  // the particle table can still be tested for being a readable text asset with valid contents.
  void CheckLayer(const pugi::xml_node& _layer, const std::string& _at) {
    std::string name = _layer.attribute("item").as_string();
    const Item* item = entries.Find(name);
    if (name.empty()) faults.push_back(_at + "ItemLayer names no item catalogue entry (field 'item')");
    else if (!item && !entries.IsBroken(name)) faults.push_back(_at + "ItemLayer names '" + name + "', which is no item catalogue entry");
    std::string table = _layer.attribute("particlePostionData").as_string();
    // A layer may go without a particle table; then there is nothing more to check.
    if (table.empty()) return;
    const engine::AssetEntry* e = engine::Assets::GetCatalogue().Find(table);
    std::string text, error;
    if (!e || e->Type != engine::AssetType::Text) {
      faults.push_back(_at + "particlePostionData '" + table + "' is not a text asset");
      return;
    }
    if (!ReadContentText(e->File, text, error)) {
      faults.push_back(e->File + ": cannot read particle table '" + table + "': " + error);
      return;
    }
    // The faults below start with the table's own file, so the layer is added at the end; the last
    // two characters of _at, ": ", are dropped for that.
    std::string namedBy = " (named by the ItemLayer at " + _at.substr(0, _at.size() - 2) + ")";
    engine::IoResult<ParticlePositionTable> parsed = ParticlePositionTable::Parse(text, table);
    if (!parsed) {
      faults.push_back(e->File + ": " + parsed.Error().Message + namedBy);
      return;
    }
    // Without an item there are no levels or counts to compare the rows with.
    if (!item) return;
    // Counts elements only, so comments between the positions do not shift the valid range.
    int positions = 0;
    for (pugi::xml_node p : _layer.child("particlePositions").children())
      positions += p.type() == pugi::node_element;
    const ParticlePositionTable& rows = parsed.Value();
    std::string where = e->File + ": particle table \"" + table + "\"";
    // Too few rows is a fault; extra rows are allowed and not looked at.
    if (rows.RowCount() < int(item->levels.size()))
      faults.push_back(where + " has " + std::to_string(rows.RowCount()) + " rows for the " +
                       std::to_string(item->levels.size()) + " levels of " + name + namedBy);
    // Both bounds are needed: Row is dereferenced directly, and CountAtSheetLevel indexes the
    // item's levels.
    for (int r = 0; r < rows.RowCount() && r < int(item->levels.size()); ++r) {
      const std::vector<int>& row = *rows.Row(r);
      int count = CountAtSheetLevel(*item, r);
      // As with rows, a row may hold more positions than there are items, but not fewer.
      if (int(row.size()) < count)
        faults.push_back(where + ", row " + std::to_string(r) + ": " + std::to_string(row.size()) + " positions for " +
                         std::to_string(count) + " items" + namedBy);
      if (positions == 0) continue;  // a layer without positions bursts nothing
      // Positions count from 0 and items from 1. With 4 positions, the row 0, 3, 4 is reported for
      // item 3, since 4 is past the last index, 3.
      for (size_t k = 0; k < row.size(); ++k)
        if (row[k] < 0 || row[k] >= positions) {
          faults.push_back(where + ", row " + std::to_string(r) + ": item " + std::to_string(k + 1) + " goes to position " +
                           std::to_string(row[k]) + ", but the layer has " + std::to_string(positions) + namedBy);
          // One fault a row is enough; the next row is still checked.
          break;
        }
    }
  }

  // Adds each address once per kind, so a table shared by several scenes is checked once, while
  // one listed as both lock and transparency is checked under each name. A manager without the
  // list gives an empty node, which has no children.
  void AddTables(const pugi::xml_node& _list, const std::string& _kind) {
    for (pugi::xml_node r : _list.children()) {
      if (r.type() != pugi::node_element) continue;
      std::pair<std::string, std::string> t{r.attribute("address").as_string(), _kind};
      if (!t.first.empty() && std::find(tables.begin(), tables.end(), t) == tables.end()) tables.push_back(t);
    }
  }

  // Used only for looking up names; the entries are not changed here.
  const Entries& entries;
  std::vector<std::string>& faults;
  std::vector<std::pair<std::string, std::string>> tables;
};

// ---- lock and transparency tables ----

// The category names a table lists: the first comma-separated part of each line. The managers parse the
// rest at start-up; this only asks whether each name is a category.
void CheckTableNames(const std::string& _address, const std::string& _kind, const Entries& _entries,
                     std::vector<std::string>& _faults) {
  const engine::AssetEntry* e = engine::Assets::GetCatalogue().Find(_address);
  std::string text, error;
  if (!e || !ReadContentText(e->File, text, error)) return;  // the manager's creation step reports it
  // The parts are views into text, which therefore has to stay alive and unchanged through the
  // loop.
  std::vector<std::string_view> lines = TableParsing::Split(TableParsing::WithoutByteOrderMark(text), '\n');
  for (size_t l = 0; l < lines.size(); ++l) {
    // A line "Bluza,2" gives the name "Bluza". A blank line gives an empty name and is skipped,
    // yet it still counts, so the line numbers in the faults stay right.
    std::string name(TableParsing::Trim(TableParsing::Split(lines[l], ',')[0]));
    if (name.empty() || _entries.Find(name) || _entries.IsBroken(name)) continue;
    _faults.push_back(At(e->File, int(l) + 1) + _kind + " table \"" + _address + "\" names \"" + name +
                      "\", which is no item catalogue entry");
  }
}

}  // namespace

// ---- the run ----

StylingCheck::Result StylingCheck::Run() {
  // The helpers write into result.Faults as they go, so the faults appear in the order of the
  // steps below.
  Result result;
  Sheets sheets;
  Entries entries(sheets, result.Faults);
  // Reading everything before CheckAll lets entries refer to each other in any order.
  entries.Read();
  entries.CheckAll();
  result.Entries = entries.Count();
  SceneFiles scenes(entries, result.Faults);
  // All scenes and templates are visited before the tables, because each may add table addresses.
  for (auto type : {engine::AssetType::Scene, engine::AssetType::Template})
    for (const engine::AssetEntry* e : engine::Assets::GetCatalogue().OfType(type)) {
      std::string text, error;
      if (ReadContentText(e->File, text, error)) scenes.Check(text, e->File);  // ContentCheck reports what does not read
    }
  // By now the addresses are complete and free of duplicates.
  for (const auto& [address, kind] : scenes.Tables()) CheckTableNames(address, kind, entries, result.Faults);
  // The picker templates have a check of their own, which adds to the same fault list.
  PickerTemplateCheck::Run(result.Faults);
  return result;
}

}  // namespace game
