/*
 * Converts between catalogue XML and a list of assets. Load checks each element as it goes and
 * stops at the first fault, so a catalogue it returns has unique, non-empty addresses, files and
 * known types. ToXml writes the same attributes back, leaving out empty sprites and labels, and
 * Find looks an asset up by address.
 */
#include "tools/common/Catalogue.h"

#include <set>
#include <sstream>

#include "tools/common/XmlFile.h"

namespace tools {

bool IsKnownAssetType(const std::string& _type) {
  static const std::set<std::string> TYPES = {"Texture", "Sprites", "AudioClip", "Template",
                                              "Scene",   "Text",    "Config",    "Font"};
  return TYPES.count(_type) > 0;
}

Catalogue Catalogue::Load(const std::filesystem::path& _path, const std::string& _displayName) {
  XmlFile file(_path, _displayName);
  auto root = file.Root();
  if (std::string(root.name()) != "Catalogue") file.Fail(root, "root element must be <Catalogue>");
  Catalogue out;
  std::set<std::string> seen;
  for (auto a : root.children()) {
    // Comments and other non-element nodes may stand between assets.
    if (a.type() != pugi::node_element) continue;
    if (std::string(a.name()) != "Asset") file.Fail(a, "expected <Asset .../>");
    CatalogueAsset asset;
    // A missing attribute reads as an empty string, so the emptiness and type checks below also
    // catch absent ones.
    asset.Address = a.attribute("address").value();
    asset.Type = a.attribute("type").value();
    asset.File = a.attribute("file").value();
    asset.Sprites = a.attribute("sprites").value();
    asset.Labels = a.attribute("labels").value();
    asset.Line = file.LineOf(a);
    // A misspelt optional attribute such as "label" would otherwise be dropped without a word.
    for (auto attr : a.attributes()) {
      std::string n = attr.name();
      if (n != "address" && n != "type" && n != "file" && n != "sprites" && n != "labels")
        file.Fail(a, "unknown attribute " + n);
    }
    if (asset.Address.empty()) file.Fail(a, "asset without address");
    if (asset.File.empty()) file.Fail(a, "asset " + asset.Address + " has no file");
    if (!IsKnownAssetType(asset.Type)) file.Fail(a, "asset " + asset.Address + " has unknown type \"" + asset.Type + "\"");
    // Fails when exactly one side holds: type Sprites without a descriptor, or a descriptor on
    // another type.
    if ((asset.Type == "Sprites") != !asset.Sprites.empty())
      file.Fail(a, "asset " + asset.Address + ": a sprites descriptor goes with type Sprites and only there");
    if (!seen.insert(asset.Address).second) file.Fail(a, "address " + asset.Address + " is listed twice");
    out.Assets.push_back(asset);
  }
  return out;
}

namespace {
std::string Escape(const std::string& _s) {
  std::string o;
  // Each input character is looked at once, so the ampersand that starts an entity just added is
  // not escaped again.
  for (char c : _s) {
    switch (c) {
      case '&': o += "&amp;"; break;
      case '<': o += "&lt;"; break;
      case '>': o += "&gt;"; break;
      case '"': o += "&quot;"; break;
      default: o += c;
    }
  }
  return o;
}
}  // namespace

std::string Catalogue::ToXml() const {
  std::ostringstream o;
  o << "<Catalogue>\n";
  for (auto& a : Assets) {
    o << "  <Asset address=\"" << Escape(a.Address) << "\" type=\"" << a.Type << "\" file=\"" << Escape(a.File) << "\"";
    if (!a.Sprites.empty()) o << " sprites=\"" << Escape(a.Sprites) << "\"";
    if (!a.Labels.empty()) o << " labels=\"" << Escape(a.Labels) << "\"";
    o << "/>\n";
  }
  o << "</Catalogue>\n";
  return o.str();
}

const CatalogueAsset* Catalogue::Find(const std::string& _address) const {
  // Linear search. The pointer goes into Assets, so adding or removing assets can leave it
  // dangling.
  for (auto& a : Assets)
    if (a.Address == _address) return &a;
  return nullptr;
}

}  // namespace tools
