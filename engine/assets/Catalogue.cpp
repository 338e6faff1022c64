/*
 * Parses the content folder's catalogue XML into a map from address to entry and answers lookups
 * from it. Load passes the authored file and then the baked one to LoadFile, which checks each
 * element and hands it to Add. Add stores the entry, keeps the order list in step with the map and
 * links sheets to their alpha textures. Nothing here locks, so loading has to be over before
 * several threads look entries up.
 */
#include "engine/assets/Catalogue.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/SceneFile.h"
#include "engine/io/File.h"

namespace engine {
namespace {

// Indexed by AssetType in both directions (TypeName and LoadFile cast between index and enum), so
// the order must match the enum's.
const char* const TYPE_NAMES[] = {"Texture", "Sprites", "AudioClip", "Template", "Scene", "Text", "Config", "Font"};

int LineAt(const std::string& _text, ptrdiff_t _offset) {
  return 1 + int(std::count(_text.begin(), _text.begin() + std::min<ptrdiff_t>(_offset, ptrdiff_t(_text.size())), '\n'));
}

// Resolves a catalogue path inside the content folder; anything that climbs out is refused.
bool InsideFolder(const std::string& _dir, const std::string& _relative, std::string& _out) {
  namespace fs = std::filesystem;
  fs::path rel(_relative);
  if (rel.empty() || rel.is_absolute()) return false;
  // Any ".." part is refused, even in "a/../b", which would normalise to a path inside the folder.
  for (const auto& part : rel)
    if (part == "..") return false;
  _out = (fs::path(_dir) / rel).lexically_normal().string();
  return true;
}

// Trims spaces around each label but keeps those within it, and drops empty items: " Click UI,
// Audio,," gives "Click UI" and "Audio".
std::vector<std::string> SplitLabels(const std::string& _s) {
  std::vector<std::string> out;
  std::stringstream ss(_s);
  std::string item;
  while (std::getline(ss, item, ',')) {
    auto b = item.find_first_not_of(' '), e = item.find_last_not_of(' ');
    if (b != std::string::npos) out.push_back(item.substr(b, e - b + 1));
  }
  return out;
}

}  // namespace

bool AssetEntry::HasLabel(const std::string& _label) const {
  return std::find(Labels.begin(), Labels.end(), _label) != Labels.end();
}

const char* Catalogue::TypeName(AssetType _type) { return TYPE_NAMES[int(_type)]; }

void Catalogue::Load(const std::string& _contentDir) {
  contentDir = _contentDir;
  namespace fs = std::filesystem;
  for (const char* name : {"catalogue.xml", "baked/catalogue.xml"}) {
    fs::path p = fs::path(_contentDir) / name;
    // Only a missing catalogue is skipped: anything else at the path (a folder, a FIFO) is read, and
    // refused with its reason, rather than leaving the content silently empty.
    std::error_code ec;
    if (fs::exists(p, ec)) LoadFile(p.string(), _contentDir);
  }
}

void Catalogue::LoadFile(const std::string& _path, const std::string& _contentDir) {
  // Set here only when no Load came first, as when a single document is read directly.
  if (contentDir.empty()) contentDir = _contentDir;
  IoResult<std::vector<uint8_t>> bytes = File::ReadAll(_path);
  if (!bytes) throw ContentError(_path + ": cannot read the catalogue: " + bytes.Error().Message);
  std::string text(bytes.Value().begin(), bytes.Value().end());
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
  if (!r) throw ContentError(_path + ":" + std::to_string(LineAt(text, r.offset)) + ": " + r.description());
  pugi::xml_node root = doc.child("Catalogue");
  if (!root) throw ContentError(_path + ":1: root element must be <Catalogue>");
  for (pugi::xml_node n : root.children("Asset")) {
    auto fail = [&](const std::string& _msg) {
      throw ContentError(_path + ":" + std::to_string(LineAt(text, n.offset_debug())) + ": " + _msg);
    };
    AssetEntry e;
    // A missing attribute reads as an empty string, so the checks below catch it as well as an
    // empty one.
    e.Address = n.attribute("address").as_string();
    if (e.Address.empty()) fail("an asset needs an address");
    std::string type = n.attribute("type").as_string();
    auto it = std::find(std::begin(TYPE_NAMES), std::end(TYPE_NAMES), type);
    if (it == std::end(TYPE_NAMES)) fail("unknown asset type '" + type + "' for '" + e.Address + "'");
    e.Type = AssetType(it - std::begin(TYPE_NAMES));
    if (!InsideFolder(_contentDir, n.attribute("file").as_string(), e.File))
      fail("the file of '" + e.Address + "' must be a path inside the content folder");
    if (e.Type == AssetType::Sprites && !InsideFolder(_contentDir, n.attribute("sprites").as_string(), e.SpritesFile))
      fail("the sprites of '" + e.Address + "' must name a descriptor inside the content folder");
    e.Labels = SplitLabels(n.attribute("labels").as_string());
    // The map already holds the entries of files read earlier, so this also catches an address
    // repeated across the two catalogues. Add alone would replace the first entry silently.
    if (byAddress.count(e.Address)) fail("address '" + e.Address + "' is listed twice");
    Add(std::move(e));
  }
}

void Catalogue::Add(AssetEntry _entry) {
  std::string address = _entry.Address;
  // A replaced entry keeps its first place in the order.
  if (!byAddress.count(address)) order.push_back(address);
  AssetEntry& e = byAddress[address] = std::move(_entry);
  // Either of a pair may come first, and from either catalogue file.
  e.Alpha.clear();
  e.AlphaFile.clear();
  e.IsSheetAlpha = false;
  if (e.Type == AssetType::Sprites) {
    // For a sheet "Runtime0" this looks up "Runtime0A"; the branch below goes the other way,
    // cutting the final "A" to find the sheet. Whichever is added second makes the link.
    auto alpha = byAddress.find(address + "A");
    if (alpha != byAddress.end() && alpha->second.Type == AssetType::Texture) {
      e.Alpha = alpha->first;
      e.AlphaFile = alpha->second.File;
      alpha->second.IsSheetAlpha = true;
    }
  } else if (e.Type == AssetType::Texture && address.size() > 1 && address.back() == 'A') {
    auto sheet = byAddress.find(address.substr(0, address.size() - 1));
    if (sheet != byAddress.end() && sheet->second.Type == AssetType::Sprites) {
      sheet->second.Alpha = address;
      sheet->second.AlphaFile = e.File;
      e.IsSheetAlpha = true;
    }
  }
}

const AssetEntry* Catalogue::Find(const std::string& _address) const {
  auto it = byAddress.find(_address);
  return it == byAddress.end() ? nullptr : &it->second;
}

// The pointers lead into the map, whose nodes don't move, so later additions leave them valid;
// replacing an entry changes what they show.
std::vector<const AssetEntry*> Catalogue::WithLabel(const std::string& _label) const {
  std::vector<const AssetEntry*> out;
  for (const std::string& a : order)
    if (byAddress.at(a).HasLabel(_label)) out.push_back(&byAddress.at(a));
  return out;
}

std::vector<const AssetEntry*> Catalogue::OfType(AssetType _type) const {
  std::vector<const AssetEntry*> out;
  for (const std::string& a : order)
    if (byAddress.at(a).Type == _type) out.push_back(&byAddress.at(a));
  return out;
}

}  // namespace engine
