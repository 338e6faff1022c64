#include "engine/assets/SpriteSheet.h"

#include <algorithm>
#include <set>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/async/OnWorker.h"
#include "engine/core/SceneFile.h"
#include "engine/io/File.h"
#include "engine/render/RenderAssets.h"

namespace engine {
namespace {

int LineAt(const std::string& _text, ptrdiff_t _offset) {
  return 1 + int(std::count(_text.begin(), _text.begin() + std::min<ptrdiff_t>(_offset, ptrdiff_t(_text.size())), '\n'));
}

std::string ReadText(const std::string& _path) {
  auto bytes = File::ReadAll(_path);
  if (!bytes) throw AssetError("cannot read " + _path + ": " + bytes.Error().Message);
  return std::string(bytes.Value().begin(), bytes.Value().end());
}

std::shared_ptr<Texture> Decode(const std::string& _path, const std::string& _address) {
  auto bytes = File::ReadAll(_path, size_t(256) << 20);
  if (!bytes) throw AssetError("cannot read '" + _address + "' from " + _path + ": " + bytes.Error().Message);
  auto tex = std::make_shared<Texture>();
  IoStatus st = tex->LoadImage(bytes.Value());
  if (!st) throw AssetError("cannot decode '" + _address + "': " + st.Error().Message);
  tex->Apply();
  return tex;
}

std::shared_ptr<void> LoadSheetNow(const AssetEntry& _e) {
  std::shared_ptr<Texture> tex = Decode(_e.File, _e.Address);
  return SpriteSheet::Cut(tex, ReadText(_e.SpritesFile), _e.SpritesFile);
}

// Decodes on a worker thread; the finished sheet comes back to the main thread.
Task<std::shared_ptr<void>> LoadSheet(AssetEntry _entry) {
  co_return co_await OnWorker(&LoadSheetNow, std::move(_entry));
}

}  // namespace

std::shared_ptr<Sprite> SpriteSheet::Find(const std::string& _name) const {
  for (const auto& s : Sprites)
    if (s->Name() == _name) return s;
  return nullptr;
}

std::shared_ptr<SpriteSheet> SpriteSheet::Cut(std::shared_ptr<engine::Texture> _texture, const std::string& _descriptor,
                                              const std::string& _file, std::shared_ptr<engine::Texture> _alpha) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(_descriptor.data(), _descriptor.size());
  if (!r) throw ContentError(_file + ":" + std::to_string(LineAt(_descriptor, r.offset)) + ": " + r.description());
  pugi::xml_node root = doc.child("Sprites");
  if (!root) throw ContentError(_file + ":1: root element must be <Sprites>");
  auto sheet = std::make_shared<SpriteSheet>();
  sheet->Texture = _texture;
  std::set<std::string> names;
  int tw = _texture->Width(), th = _texture->Height();
  for (pugi::xml_node n : root.children("Sprite")) {
    auto fail = [&](const std::string& _msg) {
      throw ContentError(_file + ":" + std::to_string(LineAt(_descriptor, n.offset_debug())) + ": " + _msg);
    };
    std::string name = n.attribute("name").as_string();
    if (name.empty()) fail("a sprite needs a name");
    if (!names.insert(name).second) fail("sprite '" + name + "' is listed twice");
    int x = n.attribute("x").as_int(-1), y = n.attribute("y").as_int(-1);
    int w = n.attribute("w").as_int(0), h = n.attribute("h").as_int(0);
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > tw || y + h > th)
      fail("sprite '" + name + "' does not lie inside the " + std::to_string(tw) + "x" + std::to_string(th) + " texture");
    Vector2 pivot{n.attribute("pivotX").as_float(w * 0.5f), n.attribute("pivotY").as_float(h * 0.5f)};
    // The descriptor counts rows from the top; textures keep row 0 at the bottom.
    Rect rect{float(x), float(th - y - h), float(w), float(h)};
    sheet->Sprites.push_back(std::make_shared<Sprite>(name, _texture, rect, pivot, _alpha));
  }
  return sheet;
}

void InstallRenderAssetLoaders() {
  Assets::SetLoader(AssetType::Sprites, [](const AssetEntry& _e) { return LoadSheet(_e); });
  Assets::SetSyncLoader(AssetType::Sprites, &LoadSheetNow);
  Assets::SetSyncLoader(AssetType::Font, [](const AssetEntry& _e) -> std::shared_ptr<void> {
    return std::make_shared<std::string>(_e.File);
  });
  // Scene files name sprites by sheet address; the sheet's alpha texture, by convention the address
  // followed by "A", comes with it so the image shows it without a material of its own.
  RenderAssets::SetSpriteResolver([](const SpriteRef& _ref) -> std::shared_ptr<Sprite> {
    if (!Assets::Exists(_ref.Sheet)) return nullptr;
    auto sheet = std::static_pointer_cast<SpriteSheet>(Assets::LoadNow(_ref.Sheet, AssetType::Sprites));
    std::shared_ptr<Sprite> s = sheet->Find(_ref.Name);
    if (!s) return nullptr;
    std::string alpha = _ref.Sheet + "A";
    if (!s->AlphaTexture() && Assets::Exists(alpha)) {
      auto a = std::static_pointer_cast<Texture>(Assets::LoadNow(alpha, AssetType::Texture));
      return std::make_shared<Sprite>(s->Name(), s->GetTexture(), s->TextureRect(), s->Pivot(), a);
    }
    return s;
  });
  RenderAssets::SetTextureResolver([](const std::string& _address) -> std::shared_ptr<Texture> {
    if (!Assets::Exists(_address)) return nullptr;
    return std::static_pointer_cast<Texture>(Assets::LoadNow(_address, AssetType::Texture));
  });
  RenderAssets::SetFontResolver([](const std::string& _address) -> std::string {
    const AssetEntry* e = Assets::GetCatalogue().Find(_address);
    return e && e->Type == AssetType::Font ? e->File : std::string();
  });
}

}  // namespace engine
