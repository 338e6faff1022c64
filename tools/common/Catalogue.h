#pragma once
// The asset catalogue: address -> file, type and labels. The game's asset system reads it at start; the
// baker writes one for what it bakes and reads the authored one (content/catalogue.xml) for the entries.
#include <filesystem>
#include <string>
#include <vector>

namespace tools {

struct CatalogueAsset {
  std::string Address;
  std::string Type;    // Texture, Sprites, AudioClip, Template, Scene, Text, Config, Font
  std::string File;    // relative to the content folder
  std::string Sprites; // sprite descriptor, for type Sprites
  std::string Labels;  // comma-separated
  int Line = 0;
};

class Catalogue {
 public:
  std::vector<CatalogueAsset> Assets;

  // Throws ContentError with file and line for malformed entries, unknown types and repeated addresses.
  static Catalogue Load(const std::filesystem::path& _path, const std::string& _displayName = "");
  // Entries in the order given; the caller sorts when it wants a stable order.
  std::string ToXml() const;
  const CatalogueAsset* Find(const std::string& _address) const;
};

bool IsKnownAssetType(const std::string& _type);

}  // namespace tools
