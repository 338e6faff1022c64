/*
 * Checks authored game content, and optionally its baked output, by gathering faults as strings
 * instead of stopping at the first one. Control runs through one object in a fixed order: the
 * authored catalogue is loaded first, the item entries are built from it, and tables, texts and
 * levels are then compared with both. The baked pass comes last because it looks up sprites and
 * sheets by the names that items and levels produce. The stages share the loaded maps and one
 * fault list, so a part that failed to load is simply absent and can cause follow-on faults in
 * later stages.
 */
#include "tools/validate/Validator.h"

// Index: a fault collector - the authored catalogue and its folders - item entries - tables - texts -
// level data - the baked sheets (sizes, alpha textures, sprite rectangles) - sprites named by patterns,
// fixed sprites, sounds and fonts.

#include <png.h>
#include <turbojpeg.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>

#include "tools/bake/TableWriter.h"
#include "tools/common/Catalogue.h"
#include "tools/common/ContentError.h"
#include "tools/common/Files.h"
#include "tools/common/ItemConfig.h"
#include "tools/common/LevelData.h"
#include "tools/common/Tables.h"
#include "tools/common/XmlFile.h"
#include "tools/sheets/SheetBuilder.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// Addresses that must each have an item entry; CheckItems reports the ones that are absent.
const char* SCORED[] = {"Coafura", "Bluza", "Fusta", "Pantaloni", "Rochie", "Colier", "Jacheta", "Poseta", "Accesoriu", "Pantofi"};
// Addresses the bake must provide as AudioClip assets with an Audio label; CheckBaked tests them.
const char* EFFECTS[] = {"Click UI", "Click Panels", "Particles", "Snapshot", "Wheel SFX"};
// Three items for each of six events, 3 x 6 = 18; an entry's first level must have exactly this
// EventsCount.
constexpr int EVENTS_ITEMS = 18;
// Used twice: a non-album entry needs this many levels plus one for Events, so 7, and the level
// data needs this many entries per mode.
constexpr int LOOKS_LEVELS = 6;
constexpr int MESSAGE_LINE_MAX = 60;

// Which folder holds which type of authored asset; every file in them must be listed.
const std::map<std::string, std::string> FOLDER_TYPES = {
    {"items", "Config"}, {"tables", "Text"}, {"texts", "Text"}, {"levels", "Text"}, {"scenes", "Scene"}, {"templates", "Template"}};

// Collects messages in the order the checks find them. Checks add faults directly and carry on;
// Guard is for steps that may throw, so one unreadable file costs only its own check.
class Faults {
 public:
  void Add(const std::string& _file, int _line, const std::string& _message) { list.push_back(ContentError::Format(_file, _line, _message)); }
  void Add(const ContentError& _e) { list.push_back(_e.what()); }
  // Runs a check; a thrown ContentError becomes a fault instead of ending the run.
  void Guard(const std::function<void()>& _check) {
    // Faults added before the throw stay in the list, but the rest of the callback is skipped.
    // Anything the callback would have assigned after the throw keeps its earlier value, so later
    // checks must cope with an empty catalogue or an absent entry.
    try {
      _check();
    } catch (const ContentError& e) {
      Add(e);
    } catch (const std::exception& e) {
      // Other standard exceptions, such as filesystem errors, carry no file or line, so their bare
      // text is stored.
      list.push_back(e.what());
    }
  }
  std::vector<std::string> list;
};

// What the later sprite lookups need from one baked descriptor: the size it claims and the set of
// sprite names in it. LoadSheets fills it and files it under the sheet's address.
struct Sheet {
  std::string Name, File;
  int Width = 0, Height = 0;
  std::set<std::string> Sprites;
};

// One validation pass over one set of options. The loaded data lives in members, so the checks
// depend on the call order in Go.
class Run {
 public:
  Run(const ValidateOptions& _o) : o(_o) {}

  // The order matters: CheckItems needs LoadItems, CheckTables needs the item counts, and
  // CheckBaked needs both items and levels. Each load is guarded, so if the catalogue cannot be
  // read the run goes on with an empty one and reports what is then missing.
  std::vector<std::string> Go() {
    f.Guard([&] { authored = Catalogue::Load(o.Content / "catalogue.xml", "content/catalogue.xml"); });
    CheckFolders();
    LoadItems();
    CheckItems();
    CheckTables();
    CheckTexts();
    f.Guard([&] { levels = LoadLevels(o.Content / "levels" / "levels.xml", "content/levels/levels.xml"); });
    CheckLevels();
    // An empty Baked path means there is no build to compare with, so only the authored checks
    // run.
    if (!o.Baked.empty()) CheckBaked();
    return f.list;
  }

 private:
  // ---- The authored catalogue

  void CheckFolders() {
    // Compares in both directions: the first loop finds catalogue entries without a file, the
    // second finds files without a catalogue entry. This set links the two.
    std::set<std::string> listed;
    for (auto& a : authored.Assets) {
      listed.insert(a.File);
      if (!fs::exists(o.Content / a.File)) f.Add("content/catalogue.xml", a.Line, "asset " + a.Address + ": file " + a.File + " does not exist");
      // The top folder decides the expected type: items/Bluza.xml gives "items", which must be of
      // type Config. A folder that is not in FOLDER_TYPES sets no demand on the type.
      auto folder = a.File.substr(0, a.File.find('/'));
      auto type = FOLDER_TYPES.find(folder);
      if (type != FOLDER_TYPES.end() && type->second != a.Type)
        f.Add("content/catalogue.xml", a.Line, "asset " + a.Address + " in " + folder + "/ should be of type " + type->second);
    }
    for (auto& [folder, type] : FOLDER_TYPES) {
      // An absent folder is no fault in itself; assets listed in it were already reported one by
      // one above.
      if (!fs::exists(o.Content / folder)) continue;
      for (auto& e : fs::recursive_directory_iterator(o.Content / folder)) {
        if (!e.is_regular_file()) continue;
        // The generic form uses forward slashes on every platform, so that it can match the paths
        // as the catalogue writes them.
        auto rel = fs::relative(e.path(), o.Content).generic_string();
        if (!listed.count(rel)) f.Add("content/" + rel, 0, "is not listed in content/catalogue.xml");
      }
    }
  }

  // Finds an authored asset of the wanted type. An unknown address or a wrong type is reported
  // here; a missing file gives null without a new fault because CheckFolders has already reported
  // it. Callers just skip their check on null.
  const CatalogueAsset* Authored(const std::string& _address, const std::string& _type) {
    auto* a = authored.Find(_address);
    if (!a) f.Add("content/catalogue.xml", 0, "no asset " + _address + " (" + _type + ")");
    else if (a->Type != _type) f.Add("content/catalogue.xml", a->Line, _address + " should be of type " + _type);
    return a && a->Type == _type && fs::exists(o.Content / a->File) ? a : nullptr;
  }

  // ---- Item entries

  void LoadItems() {
    for (auto& a : authored.Assets) {
      // Files that do not exist are passed over quietly, since CheckFolders has reported them.
      if (a.Type != "Config" || !fs::exists(o.Content / a.File)) continue;
      f.Guard([&] {
        XmlFile file(o.Content / a.File, "content/" + a.File);
        // A Config file with another root element is ignored. If loading throws, no entry is
        // stored, so the tables and lists that name this category will report it as unknown too.
        if (std::string(file.Root().name()) == "Item") items[a.Address] = ItemConfig::Load(file, a.Address);
      });
    }
  }

  void CheckItems() {
    for (const char* name : SCORED)
      if (!items.count(name)) f.Add("content/catalogue.xml", 0, std::string("the scored category ") + name + " has no entry");
    for (const char* name : {"Lights", "Filter"})
      if (!items.count(name)) f.Add("content/catalogue.xml", 0, std::string("the album category ") + name + " has no entry");
    int makeup = 0, stamps = 0;
    for (auto& [name, item] : items) {
      // The comparison adds 1 or 0, so this counts the entries tagged Makeup.
      makeup += item.tag == "Makeup";
      stamps += item.stamp;
      CheckItem(item);
    }
    // "At least 5 makeup categories used" must be reachable, and the album wants stamp families.
    if (makeup < 6) f.Add("content/catalogue.xml", 0, "there are " + std::to_string(makeup) + " makeup categories; at least 6 are needed");
    if (stamps < 3) f.Add("content/catalogue.xml", 0, "there are " + std::to_string(stamps) + " stamp families; at least 3 are needed");
  }

  // Checks one entry by itself, then its references to other entries. The tag chooses between two
  // shapes: an album entry has a single level with an AlbumCount, while the others have Events at
  // index 0 and Looks 1 to 6 at indexes 1 to 6. It needs the complete items map, so it must not
  // run while entries are still loading.
  void CheckItem(const ItemConfig& _c) {
    auto& file = _c.File;
    if (_c.stamp && _c.tag != "Album") f.Add(file, _c.Line, "stamps belong to the album (tag Album)");
    bool album = _c.tag == "Album";
    if (album) {
      if (_c.levels.size() != 1) f.Add(file, _c.Line, "album entries have one level, for the album");
      if (_c.levels[0].AlbumCount <= 0) f.Add(file, _c.levels[0].Line, "AlbumCount must be at least 1");
      if (!_c.exclusives.empty() || !_c.transparents.empty()) f.Add(file, _c.Line, "album entries list no exclusives or transparents");
    } else {
      if (int(_c.levels.size()) != LOOKS_LEVELS + 1) f.Add(file, _c.Line, "needs 7 levels: Events first, then Looks 1 to 6");
      if (_c.levels[0].EventsCount != EVENTS_ITEMS)
        f.Add(file, _c.levels[0].Line, "EventsCount must be 18: three items for each of the six events");
      for (size_t l = 1; l < _c.levels.size(); ++l) {
        // Both ends are allowed: 6 and 9 pass, 5 and 10 are reported.
        int n = _c.levels[l].LooksCount;
        if (n < 6 || n > 9) f.Add(file, _c.levels[l].Line, "LooksCount should be 6 to 9, not " + std::to_string(n));
      }
    }
    for (size_t l = 0; l < _c.levels.size(); ++l) {
      auto& lv = _c.levels[l];
      if (lv.SheetPattern) {
        if (lv.SheetCount < 1) f.Add(file, lv.Line, "a level with a SheetPattern needs a SheetCount of at least 1");
        // Without the wildcard each sheet number would give the same name, which is acceptable
        // only when there is a single sheet.
        if (lv.SheetPattern->find(_c.indexWildcard) == std::string::npos && lv.SheetCount > 1)
          f.Add(file, lv.Line, "several sheets need the index wildcard in SheetPattern");
      }
    }
    if (_c.itemPattern.find(_c.indexWildcard) == std::string::npos) f.Add(file, _c.Line, "itemPattern lacks the index wildcard");
    if (_c.thumbnailPattern.find(_c.indexWildcard) == std::string::npos) f.Add(file, _c.Line, "thumbnailPattern lacks the index wildcard");
    if (_c.buttonPattern.find(_c.statusWildcard) == std::string::npos) f.Add(file, _c.Line, "buttonPattern lacks the status wildcard");
    // Checks a list of category names. The lines run parallel to the names, so both vectors must
    // have the same length. The self-reference test can come last because an entry naming itself
    // is found in the map and has its own tag, so it passes the first two tests.
    auto refs = [&](const std::vector<std::string>& _names, const std::vector<int>& _lines, const char* _what) {
      for (size_t i = 0; i < _names.size(); ++i) {
        auto it = items.find(_names[i]);
        if (it == items.end()) f.Add(file, _lines[i], std::string(_what) + " names " + _names[i] + ", which has no entry");
        else if (it->second.tag != _c.tag) f.Add(file, _lines[i], std::string(_what) + " " + _names[i] + " is not picked in the same scene");
        else if (_names[i] == _c.Name) f.Add(file, _lines[i], std::string(_what) + " names the category itself");
      }
    };
    refs(_c.exclusives, _c.exclusivesLines, "exclusives");
    refs(_c.transparents, _c.transparentsLines, "transparents");
  }

  // Items of a category in a table's context: table 0 is Events, 7 the album, n Looks level n.
  int ItemsIn(const ItemConfig& _c, int _table) {
    // A category that does not belong in the table gets 0 items. The table checks then reject any
    // index for it: an album category in table 3 has range 1 to 0, so even item 1 is reported.
    if (_table == 7) return _c.tag == "Album" ? _c.levels[0].AlbumCount : 0;
    if (_c.tag == "Album") return 0;
    if (_table == 0) return _c.levels[0].EventsCount;
    return _table < int(_c.levels.size()) ? _c.levels[size_t(_table)].LooksCount : 0;
  }

  // ---- Tables

  // Each table of a kind ("Lock Table 0".."Lock Table 7"): parsed, then every category line checked
  // against the catalogue entry it names, with the number of items that entry has in table _t.
  template <class Parse, class CheckLine>
  void CheckTableKind(const std::string& _prefix, int _last, Parse _parse, CheckLine _checkLine) {
    // The last number is included, so a _last of 7 checks eight tables, 0 to 7. A table that is
    // missing or of the wrong type is skipped after Authored has dealt with it, and the others are
    // still checked.
    for (int t = 0; t <= _last; ++t) {
      auto* a = Authored(_prefix + std::to_string(t), "Text");
      if (!a) continue;
      std::string file = "content/" + a->File;
      // The guard is per table, so a parse error in one does not hide faults in the next.
      f.Guard([&] {
        auto table = _parse(ReadTextFile(o.Content / a->File), file);
        for (auto& [name, entry] : table) {
          // Entries with an empty name stand for no category and are not looked up.
          if (name.empty()) continue;
          auto it = items.find(name);
          if (it == items.end()) {
            f.Add(file, entry.Line, "no category named " + name);
            continue;
          }
          _checkLine(file, name, entry, ItemsIn(it->second, t));
        }
      });
    }
  }

  void CheckTables() {
    // Item numbers count from 1. With 18 Events items, table 0 accepts 1 to 18 and reports 19.
    CheckTableKind("Lock Table ", 7, ParseLockTable, [&](const std::string& _file, const std::string& _name, auto& _entry, int _n) {
      for (auto [index, cost] : _entry.Costs) {
        if (index < 1 || index > _n)
          f.Add(_file, _entry.Line, _name + " has no item " + std::to_string(index) + " here (it has " + std::to_string(_n) + ")");
        // LOCK_AD marks an item that has no coin price, so it is exempt from the price range,
        // though its index is still checked.
        if (cost != LOCK_AD && (cost < 1 || cost > 1000)) f.Add(_file, _entry.Line, "a price should be 1 to 1000 coins");
      }
    });
    // Stops at table 6, because table 7 is the album's and album entries may list no transparents.
    CheckTableKind("Transparency Table ", 6, ParseTransparencyTable,
                   [&](const std::string& _file, const std::string& _name, auto& _entry, int _n) {
                     for (auto [index, value] : _entry.Items) {
                       if (index < 1 || index > _n) f.Add(_file, _entry.Line, _name + " has no item " + std::to_string(index) + " here");
                       // Written as a negated range so that NaN, which fails every comparison, is
                       // reported as well. 0 is rejected and 1 is accepted.
                       if (!(value > 0 && value <= 1)) f.Add(_file, _entry.Line, "an opacity lies above 0 and at most 1");
                     }
                   });
    for (auto& a : authored.Assets) {
      // A prefix test: searching backwards from position 0 can match only at the start. The prefix
      // is 10 characters long with its space, so "Particles Bluza" leaves "Bluza".
      if (a.Address.rfind("Particles ", 0) != 0) continue;
      std::string category = a.Address.substr(10), file = "content/" + a.File;
      auto it = items.find(category);
      if (it == items.end()) {
        f.Add("content/catalogue.xml", a.Line, a.Address + " names no category");
        continue;
      }
      f.Guard([&] {
        auto rows = ParseParticleTable(ReadTextFile(o.Content / a.File), file);
        // Rows line up with the entry's levels, so row 0 is Events and row 2 is Looks level 2.
        if (rows.size() != it->second.levels.size())
          f.Add(file, 0, "needs one row per level (Events first): " + std::to_string(it->second.levels.size()));
        // Bounded by both sizes, so a wrong number of rows is reported once and the rows that do
        // have a level are still checked.
        for (size_t r = 0; r < rows.size() && r < it->second.levels.size(); ++r) {
          int n = ItemsIn(it->second, int(r));
          // The game reads the token of every item it shows; a short row would send it past the end.
          if (int(rows[r].size()) != n)
            f.Add(file, int(r) + 1, "row has " + std::to_string(rows[r].size()) + " positions for " + std::to_string(n) + " items");
          // Faults use r + 1 as the line because rows are numbered from 0 and file lines from 1.
          for (int v : rows[r])
            if (v < 0) f.Add(file, int(r) + 1, "positions are counted from 0");
        }
        // The table must say where each item's drawing actually is.
        auto expected = ParticleTableText(it->second);
        // The comparison is on the exact text, so a difference in spacing or line ends counts as a
        // mismatch too. An empty expected text means there is nothing to compare with, and the
        // check is skipped.
        if (!expected.empty() && ReadTextFile(o.Content / a.File) != expected)
          f.Add(file, 0, "does not match the art; run dazzle-bake --content content --write-tables and review the change");
      });
    }
  }

  // ---- Texts

  void CheckLines(const std::string& _address) {
    // Splits the text as the game does and judges each piece. A missing asset has already been
    // reported by Authored.
    auto* a = Authored(_address, "Text");
    if (!a) return;
    std::string file = "content/" + a->File, text = ReadTextFile(o.Content / a->File);
    // The game splits at every line feed and picks any piece, so an empty piece would be an empty bubble.
    int line = 1;
    size_t from = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != '\n') continue;
      std::string piece = text.substr(from, i - from);
      if (piece.empty()) f.Add(file, line, i == text.size() ? "the text must not end with a line feed (it would add an empty message)" : "an empty line would be an empty message");
      // Splitting on the line feed alone leaves the carriage return of a CRLF ending inside the
      // piece, where it is found here.
      if (piece.find('\r') != std::string::npos) f.Add(file, line, "use LF line ends");
      if (piece.size() > size_t(MESSAGE_LINE_MAX)) f.Add(file, line, "a message should fit a bubble: " + std::to_string(MESSAGE_LINE_MAX) + " characters at most");
      from = i + 1;
      ++line;
    }
  }

  void CheckTexts() {
    // Three message texts for each of the levels 1 to 6, with addresses such as "Positive Messages
    // 3".
    for (int l = 1; l <= 6; ++l)
      for (const char* kind : {"Positive Messages ", "Negative Messages ", "End Screen Messages "}) CheckLines(kind + std::to_string(l));
    if (auto* a = Authored("Privacy Policy", "Text")) {
      auto text = ReadTextFile(o.Content / a->File);
      if (text.find("<link=\"") == std::string::npos || text.find("</link>") == std::string::npos)
        f.Add("content/" + a->File, 0, "the policy needs a <link=\"...\">...</link> to the full policy");
    }
  }

  void CheckLevels() {
    std::map<std::string, int> perMode;
    // Indexing creates a count of 0 for a mode that has no levels, so such a mode is reported
    // below instead of being passed over.
    for (auto& l : levels) ++perMode[l.Mode];
    for (const char* m : {"Looks", "Events"})
      if (perMode[m] != LOOKS_LEVELS) f.Add("content/levels/levels.xml", 0, std::string(m) + " needs 6 levels");
  }

  // ---- The bake

  bool ReadSize(const fs::path& _file, bool _png, int& _w, int& _h) {
    auto bytes = ReadBinaryFile(_file);
    if (_png) {
      if (bytes.size() < 24 || png_sig_cmp(bytes.data(), 0, 8)) return false;
      // PNG stores the width and height in its header as four bytes each, highest byte first: 00
      // 00 08 00 is 8 x 256 = 2048.
      _w = int(bytes[16]) << 24 | int(bytes[17]) << 16 | int(bytes[18]) << 8 | int(bytes[19]);
      _h = int(bytes[20]) << 24 | int(bytes[21]) << 16 | int(bytes[22]) << 8 | int(bytes[23]);
      // The size is already set when the format is refused, so the caller can still compare
      // dimensions and does not add a false size fault.
      return bytes[25] == PNG_COLOR_TYPE_GRAY && bytes[24] == 8;
    }
    tjhandle h = tjInitDecompress();
    int sub = 0, space = 0;
    // Reads only the JPEG header; no pixels are decoded, which keeps the check quick for large
    // sheets.
    bool ok = tjDecompressHeader3(h, bytes.data(), (unsigned long)bytes.size(), &_w, &_h, &sub, &space) == 0;
    tjDestroy(h);
    return ok;
  }

  // Builds the sheets map that the sprite lookups use, checking each descriptor against its
  // textures on the way. Baked must be loaded first.
  void LoadSheets() {
    for (auto& a : baked.Assets) {
      if (a.Type != "Sprites") continue;
      std::string where = "baked/catalogue.xml";
      // If anything throws for this sheet, it never reaches the map, and checks that need it will
      // report it as missing.
      f.Guard([&] {
        XmlFile d(o.Baked / a.Sprites, a.Sprites);
        auto root = d.Root();
        Sheet s;
        s.Name = a.Address;
        s.File = a.Sprites;
        s.Width = root.attribute("width").as_int();
        s.Height = root.attribute("height").as_int();
        int w = 0, h = 0;
        // The dimensions start at 0, so a colour texture whose size cannot be read usually causes
        // a size mismatch fault as well.
        if (!ReadSize(o.Baked / a.File, false, w, h)) f.Add(a.File, 0, "is not a readable JPEG");
        if (w != s.Width || h != s.Height) f.Add(a.Sprites, d.LineOf(root), "says " + std::to_string(s.Width) + "x" + std::to_string(s.Height) + " but the texture is " + std::to_string(w) + "x" + std::to_string(h));
        if (w > SheetBuilder::MAX_SIZE || h > SheetBuilder::MAX_SIZE) f.Add(a.File, 0, "is larger than 2048 x 2048");
        // The alpha texture is found by name, the sheet's address followed by A. Its absence is no
        // fault here, since some sheets have none; NeedSheet knows which ones must.
        if (auto* alpha = baked.Find(a.Address + "A")) {
          int aw = 0, ah = 0;
          if (!ReadSize(o.Baked / alpha->File, true, aw, ah)) f.Add(alpha->File, 0, "is not an 8-bit greyscale PNG");
          if (aw != w || ah != h) f.Add(alpha->File, 0, "differs in size from its colour texture " + a.File);
        }
        for (auto sp : root.children("Sprite")) {
          std::string name = sp.attribute("name").value();
          int x = sp.attribute("x").as_int(), y = sp.attribute("y").as_int(), sw = sp.attribute("w").as_int(), sh = sp.attribute("h").as_int();
          // Inserting fails when the name is already in the set, which is how a duplicate shows.
          if (!s.Sprites.insert(name).second) f.Add(a.Sprites, d.LineOf(sp), "sprite " + name + " appears twice");
          // A sprite may touch the far edge: in a 2048 wide sheet, x = 2000 with w = 48 ends at
          // 2048 and passes, while w = 49 is reported.
          if (x < 0 || y < 0 || sw <= 0 || sh <= 0 || x + sw > s.Width || y + sh > s.Height)
            f.Add(a.Sprites, d.LineOf(sp), "sprite " + name + " lies outside its texture");
        }
        // Stored even when faults were found above, so one bad rectangle does not make every
        // sprite of the sheet look missing.
        sheets[s.Name] = s;
      });
    }
  }

  // Looks a sprite up the way the game does: in the sheets of an atlas, in order.
  bool InSheets(const std::vector<std::string>& _sheets, const std::string& _sprite) {
    // Sheets that are not in the map are skipped; the caller's NeedSheet reports those, and this
    // only answers whether the sprite can be found.
    for (auto& s : _sheets) {
      auto it = sheets.find(s);
      if (it != sheets.end() && it->second.Sprites.count(_sprite)) return true;
    }
    return false;
  }

  // Requires a sheet and the right alpha state in both directions: a missing alpha texture and an
  // unwanted one are both faults. The file and line point to whatever asked for the sheet.
  void NeedSheet(const std::string& _name, bool _alpha, const std::string& _file, int _line) {
    if (!sheets.count(_name)) {
      f.Add(_file, _line, "the bake has no sheet " + _name);
      return;
    }
    if (_alpha && !baked.Find(_name + "A")) f.Add(_file, _line, "sheet " + _name + " has no alpha texture " + _name + "A");
    if (!_alpha && baked.Find(_name + "A")) f.Add(_file, _line, "sheet " + _name + " should have no alpha texture");
  }

  void CheckBaked() {
    // The catalogue sits in a baked subfolder, but the asset paths in it are resolved from o.Baked
    // itself.
    f.Guard([&] { baked = Catalogue::Load(o.Baked / "baked" / "catalogue.xml", "baked/catalogue.xml"); });
    for (auto& a : baked.Assets)
      if (!fs::exists(o.Baked / a.File)) f.Add("baked/catalogue.xml", a.Line, "asset " + a.Address + ": file " + a.File + " is missing");
    // Has to run before the lookups below, which would otherwise find no sheets at all.
    LoadSheets();
    std::vector<std::string> runtime = {"Runtime0", "Runtime1"};
    for (auto& s : runtime) NeedSheet(s, true, "baked/catalogue.xml", 0);
    NeedSheet("Defaults0", true, "baked/catalogue.xml", 0);
    NeedSheet("End Screen Backgrounds0", false, "baked/catalogue.xml", 0);
    for (auto& [name, c] : items) {
      for (size_t l = 0; l < c.levels.size(); ++l) {
        auto& lv = c.levels[l];
        if (!lv.SheetPattern) continue;
        // Only the sheets of this level are searched, so a sprite that landed in another level's
        // sheet still counts as missing.
        std::vector<std::string> atlas;
        for (int s = 0; s < lv.SheetCount; ++s) {
          atlas.push_back(c.SheetName(int(l), s));
          NeedSheet(atlas.back(), true, c.File, lv.Line);
        }
        // Sheet numbers start at 0, so SheetCount itself is the first number too many: with a
        // count of 2, sheets 0 and 1 are expected and sheet 2 must not exist.
        if (sheets.count(c.SheetName(int(l), lv.SheetCount)))
          f.Add(c.File, lv.Line, "the bake made more sheets than SheetCount says; the game would not load " + c.SheetName(int(l), lv.SheetCount));
        // Items count from 1, and each needs both its full sprite and its thumbnail.
        for (int i = 1; i <= c.CountAtSheetLevel(int(l)); ++i) {
          for (auto& sprite : {c.ItemSprite(int(l), i), c.ThumbnailSprite(int(l), i)})
            if (!InSheets(atlas, sprite)) f.Add(c.File, lv.Line, "no sprite " + sprite + " in the sheets of this level");
        }
      }
      if (c.hasDefault && !InSheets({"Defaults0"}, c.defaultName)) f.Add(c.File, c.Line, "default " + c.defaultName + " is not in Defaults0");
      // Four buttons per category: on and off, each for Looks and for Events.
      for (bool on : {true, false})
        for (const char* type : {"Looks", "Events"}) {
          auto sprite = c.ButtonSprite(on, type, c.SceneName());
          if (!InSheets(runtime, sprite)) f.Add(c.File, c.Line, "no category button " + sprite + " in the Runtime sheets");
        }
    }
    // Every level number has its model's body; "Body" stays as level 1's for scenes that name it.
    if (!InSheets({"Defaults0"}, FIRST_BODY_ALIAS)) f.Add("baked/catalogue.xml", 0, "Defaults0 lacks the character base Body");
    // Several entries can share a level number, for example one per mode. The insert must stay
    // first in the condition: it succeeds only for a new number, so a missing body is reported
    // once, at the first entry that needs it.
    std::set<int> bodiesChecked;
    for (auto& l : levels)
      if (bodiesChecked.insert(l.Level).second && !InSheets({"Defaults0"}, BodySprite(l.Level)))
        f.Add("content/levels/levels.xml", l.Line, "no body " + BodySprite(l.Level) + " in Defaults0 for level " + std::to_string(l.Level));
    // Sprites that no item or level entry names; the loop below adds Positive1 to Positive5 and
    // Negative1 to Negative5.
    std::vector<std::string> fixed = {"Looks", "Events", "Neutral", "Positive", "Negative", "Text Sprite 0", "Text Sprite 1", "Infinite"};
    for (int k = 1; k <= 5; ++k) {
      fixed.push_back("Positive" + std::to_string(k));
      fixed.push_back("Negative" + std::to_string(k));
    }
    for (auto& s : fixed)
      if (!InSheets(runtime, s)) f.Add("baked/catalogue.xml", 0, "the Runtime sheets lack " + s);
    for (auto& l : levels)
      for (auto& s : {l.On, l.Off})
        if (!InSheets(runtime, s)) f.Add("content/levels/levels.xml", l.Line, "no sprite " + s + " in the Runtime sheets");
    for (int k = 1; k <= 6; ++k)
      if (!InSheets({"End Screen Backgrounds0"}, "End Screen " + std::to_string(k)))
        f.Add("baked/catalogue.xml", 0, "End Screen Backgrounds0 lacks End Screen " + std::to_string(k));
    for (const char* e : EFFECTS) {
      auto* a = baked.Find(e);
      // The label test is a substring search, so Audio may stand among other labels.
      if (!a || a->Type != "AudioClip" || a->Labels.find("Audio") == std::string::npos)
        f.Add("baked/catalogue.xml", 0, std::string("no sound effect ") + e + " labelled Audio");
    }
    if (!baked.Find("Music")) f.Add("baked/catalogue.xml", 0, "no Music");
    for (const char* font : {"Andika", "Andika Bold"})
      if (!baked.Find(font)) f.Add("baked/catalogue.xml", 0, std::string("no font ") + font);
    // Authored and baked assets must not share an address, as a lookup by address could then mean
    // either one.
    for (auto& a : authored.Assets)
      if (baked.Find(a.Address)) f.Add("content/catalogue.xml", a.Line, "address " + a.Address + " is also used by the bake");
  }

  // A reference, not a copy, so the options must outlive this object; in Validate they do, since
  // the Run is a temporary used within one statement.
  const ValidateOptions& o;
  Faults f;
  Catalogue authored, baked;
  // Keyed by catalogue address and sorted, so faults come out in the same category order on each
  // run.
  std::map<std::string, ItemConfig> items;
  std::vector<LevelEntry> levels;
  // Stays empty unless a bake is being checked.
  std::map<std::string, Sheet> sheets;
};

}  // namespace

// An empty result means that no check found a fault.
std::vector<std::string> Validate(const ValidateOptions& _options) { return Run(_options).Go(); }

}  // namespace tools
