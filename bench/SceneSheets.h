#pragma once
// SceneSheets: the image files a scene of the content uses, found through the catalogue the way the game
// finds them, so a baseline decodes exactly those and nothing else.
//
// A scene uses the sheets its file names (any field holding "Sheet/Sprite" or a texture's address; a
// sheet's alpha texture, by the content's convention the sheet's address followed by "A", comes with it)
// and the ones its controller loads with a reference while the scene comes in (atlases): those are the
// addresses counted after the change that were not counted before it.
#include <pugixml.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Catalogue.h"

namespace bench {

class SceneSheets {
 public:
  using Addresses = std::set<std::string>;

  // Sheets and textures named anywhere in the scene's file.
  static Addresses NamedBy(const std::string& _scene) {
    const engine::Catalogue& cat = engine::Assets::GetCatalogue();
    Addresses out;
    const engine::AssetEntry* entry = cat.Find(_scene);
    if (!entry) return out;
    pugi::xml_document doc;
    if (!doc.load_file(entry->File.c_str())) return out;
    auto consider = [&](const std::string& _value) {
      std::string sheet = _value.substr(0, _value.find('/'));
      const engine::AssetEntry* e = cat.Find(sheet);
      if (!e || (e->Type != engine::AssetType::Sprites && e->Type != engine::AssetType::Texture)) return;
      out.insert(sheet);
      if (const engine::AssetEntry* alpha = cat.Find(sheet + "A"); alpha && alpha->Type == engine::AssetType::Texture)
        out.insert(alpha->Address);
    };
    for (pugi::xpath_node n : doc.select_nodes("//@*")) consider(n.attribute().value());
    return out;
  }

  // Sheets and textures that hold references now.
  static Addresses Counted() {
    Addresses out;
    const engine::Catalogue& cat = engine::Assets::GetCatalogue();
    for (engine::AssetType type : {engine::AssetType::Sprites, engine::AssetType::Texture})
      for (const engine::AssetEntry* e : cat.OfType(type))
        if (engine::Assets::RefCount(e->Address) > 0) out.insert(e->Address);
    return out;
  }

  // What a scene used: its named sheets plus those counted after it came in but not before, each sheet
  // with its alpha texture (which loads with the sheet, uncounted of its own).
  static Addresses Used(const std::string& _scene, const Addresses& _countedBefore, const Addresses& _countedAfter) {
    Addresses out = NamedBy(_scene);
    for (const std::string& a : _countedAfter)
      if (!_countedBefore.count(a)) out.insert(a);
    Addresses withAlpha = out;
    for (const std::string& a : out)
      if (const engine::AssetEntry* e = engine::Assets::GetCatalogue().Find(a); e && !e->Alpha.empty())
        withAlpha.insert(e->Alpha);
    return withAlpha;
  }

  // The image files behind a set of addresses.
  static std::vector<std::string> Files(const Addresses& _addresses) {
    std::vector<std::string> out;
    for (const std::string& a : _addresses)
      if (const engine::AssetEntry* e = engine::Assets::GetCatalogue().Find(a)) out.push_back(e->File);
    return out;
  }

  static std::string Describe(const Addresses& _addresses) {
    std::string out;
    for (const std::string& a : _addresses) out += (out.empty() ? "" : ", ") + a;
    return out;
  }
};

}  // namespace bench
