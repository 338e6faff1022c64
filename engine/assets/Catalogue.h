#pragma once
// The asset catalogue: every asset the content build produced, by address.
//
//   <Catalogue>
//     <Asset address="Runtime0" type="Sprites" file="baked/sheets/Runtime0.jpg" sprites="baked/sheets/Runtime0.sprites.xml"/>
//     <Asset address="Click UI" type="AudioClip" file="baked/audio/Click UI.wav" labels="Audio"/>
//   </Catalogue>
//
// The content folder holds the authored catalogue (catalogue.xml) and the baker's (baked/catalogue.xml);
// both are read. File paths are relative to the content folder and may not leave it.
//
// A sheet's alpha texture is, by the content's convention, the Texture at the sheet's address followed by
// "A" ("Runtime0A" for "Runtime0"): the catalogue pairs the two, so a sheet loads with its alpha and the
// alpha decodes as one 8-bit level per pixel.
#include <map>
#include <string>
#include <vector>

namespace engine {

enum class AssetType { Texture, Sprites, AudioClip, Template, Scene, Text, Config, Font };

struct AssetEntry {
  std::string Address;
  AssetType Type = AssetType::Text;
  std::string File;         // absolute path
  std::string SpritesFile;  // absolute path of the sprite descriptor (Sprites only)
  std::string Alpha;        // the sheet's alpha texture's address (Sprites only; empty for none)
  std::string AlphaFile;    // and its absolute path
  bool IsSheetAlpha = false;  // a Texture that is some sheet's alpha texture
  std::vector<std::string> Labels;
  bool HasLabel(const std::string& _label) const;
};

class Catalogue {
 public:
  // Reads every catalogue file of a content folder. Throws ContentError naming file and line on a
  // malformed entry, an unknown type, a repeated address or a path outside the folder.
  void Load(const std::string& _contentDir);
  // Adds one catalogue document (tests).
  void LoadFile(const std::string& _path, const std::string& _contentDir);
  // Adds or replaces an entry and pairs it with its sheet or alpha texture.
  void Add(AssetEntry _entry);

  const AssetEntry* Find(const std::string& _address) const;
  // Entries with a label, in catalogue order.
  std::vector<const AssetEntry*> WithLabel(const std::string& _label) const;
  std::vector<const AssetEntry*> OfType(AssetType _type) const;
  size_t Size() const { return order.size(); }
  const std::string& ContentDir() const { return contentDir; }

  static const char* TypeName(AssetType _type);

 private:
  std::map<std::string, AssetEntry> byAddress;
  std::vector<std::string> order;
  std::string contentDir;
};

}  // namespace engine
