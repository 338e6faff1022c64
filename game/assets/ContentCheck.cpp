#include "game/assets/ContentCheck.h"

// Sections: reading files; sheets; sprites named by a file; the run.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/SceneFile.h"
#include "engine/io/File.h"
#include "engine/render/SpriteRef.h"
#include "game/data/XmlLines.h"

namespace game {
namespace {

// ---- reading files ----

bool IsFile(const std::string& _path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(_path, ec);
}

// ---- sheets ----

// What the check needs of one sprite sheet, read once however many files name it.
struct SheetInfo {
  std::string Fault;  // why no sprite of it can be shown; empty when the sheet is whole
  std::set<std::string> Names;
  bool Reported = false;
};

SheetInfo ReadSheet(const engine::AssetEntry& _entry) {
  SheetInfo info;
  if (!IsFile(_entry.File)) {
    info.Fault = "its image " + _entry.File + " is not a file";
    return info;
  }
  std::string alpha = _entry.Address + "A";  // the alpha texture that comes with a sheet's sprites
  if (const engine::AssetEntry* a = engine::Assets::GetCatalogue().Find(alpha)) {
    if (a->Type != engine::AssetType::Texture) {
      info.Fault = "its alpha '" + alpha + "' is a " + engine::Catalogue::TypeName(a->Type) + ", not a Texture";
      return info;
    }
    if (!IsFile(a->File)) {
      info.Fault = "its alpha texture " + a->File + " is not a file";
      return info;
    }
  }
  std::string text, error;
  if (!ReadContentText(_entry.SpritesFile, text, error)) {
    info.Fault = "its descriptor " + _entry.SpritesFile + " cannot be read: " + error;
    return info;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  pugi::xml_node root = doc.document_element();
  if (!parsed || std::string_view(root.name()) != "Sprites") {
    info.Fault = "its descriptor " + _entry.SpritesFile + " is not a <Sprites> document" +
                 (parsed ? std::string() : std::string(" (") + parsed.description() + ")");
    return info;
  }
  for (pugi::xml_node s : root.children("Sprite")) info.Names.insert(s.attribute("name").as_string());
  return info;
}

// ---- sprites named by a file ----

class SpriteNames {
 public:
  SpriteNames(std::map<std::string, SheetInfo>& _sheets, std::vector<std::string>& _faults)
      : sheets(_sheets), faults(_faults) {}

  // Walks the objects of a file that has already been checked by the scene reader. A loop rather than
  // recursion, so deep nesting costs no stack.
  void Check(const std::string& _text, const std::string& _file) {
    file = &_file;
    pugi::xml_document doc;
    if (!doc.load_buffer(_text.data(), _text.size())) return;  // the scene reader has reported it
    XmlLines lines(_text);
    std::vector<pugi::xml_node> objects;
    for (pugi::xml_node o : doc.document_element().children("Object")) objects.push_back(o);
    while (!objects.empty()) {
      pugi::xml_node object = objects.back();
      objects.pop_back();
      for (pugi::xml_node c : object.children()) {
        if (c.type() != pugi::node_element) continue;
        if (std::string_view(c.name()) == "Object") {
          objects.push_back(c);
          continue;
        }
        CheckComponent(c, lines);
      }
    }
  }

 private:
  void CheckComponent(const pugi::xml_node& _component, const XmlLines& _lines) {
    if (pugi::xml_attribute sprite = _component.attribute("sprite"); sprite && *sprite.value()) {
      std::string sheet = _component.attribute("sheet").as_string();
      engine::SpriteRef ref = sheet.empty() ? engine::SpriteRef::Parse(sprite.value()) : engine::SpriteRef{sheet, sprite.value()};
      CheckSprite(ref, _lines.Of(_component));
    }
    for (pugi::xml_node entry : _component.child("sprites").children())
      if (entry.type() == pugi::node_element && *entry.attribute("value").as_string())
        CheckSprite(engine::SpriteRef::Parse(entry.attribute("value").as_string()), _lines.Of(entry));
  }

  void CheckSprite(const engine::SpriteRef& _ref, int _line) {
    std::string at = *file + ":" + std::to_string(_line) + ": ";
    if (_ref.Sheet.empty()) {
      faults.push_back(at + "sprite '" + _ref.Name + "' names no sheet (\"Sheet/Sprite name\")");
      return;
    }
    const engine::AssetEntry* entry = engine::Assets::GetCatalogue().Find(_ref.Sheet);
    if (!entry || entry->Type != engine::AssetType::Sprites) {
      faults.push_back(at + "no sprite sheet '" + _ref.Sheet + "' in the catalogue (sprite '" + _ref.ToString() + "')");
      return;
    }
    auto it = sheets.find(_ref.Sheet);
    if (it == sheets.end()) it = sheets.emplace(_ref.Sheet, ReadSheet(*entry)).first;
    SheetInfo& sheet = it->second;
    if (!sheet.Fault.empty()) {
      // Once per sheet: every sprite of a broken sheet would repeat the same line.
      if (!sheet.Reported) faults.push_back(at + "sprite sheet '" + _ref.Sheet + "' cannot be shown: " + sheet.Fault);
      sheet.Reported = true;
      return;
    }
    if (!sheet.Names.count(_ref.Name)) faults.push_back(at + "no sprite '" + _ref.Name + "' in sheet '" + _ref.Sheet + "'");
  }

  std::map<std::string, SheetInfo>& sheets;
  std::vector<std::string>& faults;
  const std::string* file = nullptr;
};

}  // namespace

// ---- the run ----

ContentCheck::Result ContentCheck::Run() {
  Result result;
  std::map<std::string, SheetInfo> sheets;
  SpriteNames sprites(sheets, result.Faults);
  for (auto type : {engine::AssetType::Scene, engine::AssetType::Template})
    for (const engine::AssetEntry* e : engine::Assets::GetCatalogue().OfType(type)) {
      ++result.Files;
      std::string text, error;
      if (!ReadContentText(e->File, text, error)) {
        result.Faults.push_back(e->File + ": cannot read '" + e->Address + "': " + error);
        continue;
      }
      try {
        auto doc = engine::SceneDocument::Parse(text, e->File);
        if (type == engine::AssetType::Template && !doc->IsTemplate()) {
          // The asset system refuses it as a template, so no panel could be made of it.
          size_t root = text.find("<Scene");
          long line = 1 + std::count(text.begin(), text.begin() + long(root == std::string::npos ? 0 : root), '\n');
          result.Faults.push_back(e->File + ":" + std::to_string(line) + ": '" + e->Address +
                                  "' is catalogued as a template but holds a <Scene>");
          continue;
        }
        doc->Validate();
      } catch (const std::exception& ex) {
        result.Faults.push_back(ex.what());
        continue;
      }
      sprites.Check(text, e->File);
    }
  return result;
}

}  // namespace game
