#include "engine/assets/SpriteSheet.h"

// Sections: reading and decoding; the upload form; sheets; loaders and resolvers.

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/SideJob.h"
#include "engine/core/SceneFile.h"
#include "engine/io/File.h"
#include "engine/io/ImageCodec.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SplitAlpha.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// ---- reading and decoding ----

int LineAt(const std::string& _text, ptrdiff_t _offset) {
  return 1 + int(std::count(_text.begin(), _text.begin() + std::min<ptrdiff_t>(_offset, ptrdiff_t(_text.size())), '\n'));
}

std::string ReadText(const std::string& _path) {
  auto bytes = File::ReadAll(_path);
  if (!bytes) throw AssetError("cannot read " + _path + ": " + bytes.Error().Message);
  return std::string(bytes.Value().begin(), bytes.Value().end());
}

std::shared_ptr<Texture> Decode(const std::string& _path, const std::string& _address, DecodeTarget _target) {
  auto bytes = File::ReadAll(_path, size_t(256) << 20);
  if (!bytes) throw AssetError("cannot read '" + _address + "' from " + _path + ": " + bytes.Error().Message);
  Assets::NoteDecode(_address);
  IoResult<Texture> decoded = ImageCodec::Decode(bytes.Value(), _target);
  if (!decoded) throw AssetError("cannot decode '" + _address + "': " + decoded.Error().Message);
  return std::make_shared<Texture>(std::move(decoded).Value());
}

// ---- the upload form ----

// The colour combined with the alpha into what the display's texture cache uploads. A large sheet is cut
// in bands that free workers convert beside this one (the combine is the last step of a sheet's load, and
// of a scene change's decodes, when the other workers have often finished theirs).
void PrepareUpload(Texture& _colour, const Texture* _alpha, bool _premultiply) {
  constexpr int BANDS = 4;
  constexpr int64_t BAND_PIXELS = 512 * 1024;  // below this a band costs more to hand over than to convert
  const int h = _colour.Height();
  int bands = int(std::clamp<int64_t>(int64_t(_colour.Width()) * h / BAND_PIXELS, 1, BANDS));
  Texture::UploadForm form;
  form.Pixels = PixelBuffer::Take(size_t(_colour.Width()) * size_t(h) * 4);
  form.Premultiplied = _premultiply;
  form.Version = _colour.Version();
  form.AlphaVersion = _alpha ? _alpha->Version() : 0;
  uint8_t* out = form.Pixels.Data();
  std::vector<SideJob<bool>> others;
  others.reserve(size_t(bands - 1));
  for (int b = 1; b < bands; ++b)
    others.emplace_back([&_colour, _alpha, _premultiply, out, from = h * b / bands, to = h * (b + 1) / bands] {
      SplitAlpha::ToRgbaRows(_colour, _alpha, _premultiply, out, from, to);
      return true;
    });
  SplitAlpha::ToRgbaRows(_colour, _alpha, _premultiply, out, 0, h / bands);
  for (SideJob<bool>& band : others) band.Get();
  _colour.SetUploadForm(std::move(form));
}

std::shared_ptr<void> LoadSheetNow(const AssetEntry& _e) { return SpriteSheet::Load(_e); }

}  // namespace

// ---- sheets ----

std::shared_ptr<SpriteSheet> SpriteSheet::Load(const AssetEntry& _e) {
  // The alpha decodes beside the colour, on another worker when one is free.
  std::optional<SideJob<std::shared_ptr<engine::Texture>>> alphaDecode;
  if (!_e.AlphaFile.empty())
    alphaDecode.emplace([file = _e.AlphaFile, address = _e.Alpha] { return Decode(file, address, DecodeTarget::Alpha8); });
  std::shared_ptr<engine::Texture> colour = Decode(_e.File, _e.Address, DecodeTarget::Auto);
  std::string descriptor = ReadText(_e.SpritesFile);
  std::shared_ptr<engine::Texture> alpha = alphaDecode ? alphaDecode->Get() : nullptr;
  std::shared_ptr<SpriteSheet> sheet = Cut(colour, descriptor, _e.SpritesFile, alpha);
  sheet->Alpha = alpha;
  // Combined here, off the main thread, into what the display's texture cache uploads.
  if (std::optional<bool> premultiply = TextureCache::UploadPremultiplied())
    PrepareUpload(*colour, alpha.get(), *premultiply);
  return sheet;
}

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

// ---- loaders and resolvers ----

void InstallRenderAssetLoaders() {
  Assets::SetBackgroundLoader(AssetType::Sprites, &LoadSheetNow);
  Assets::SetSyncLoader(AssetType::Font, [](const AssetEntry& _e) -> std::shared_ptr<void> {
    return std::make_shared<std::string>(_e.File);
  });
  // Scene files name sprites by sheet address; a sheet's sprites carry its alpha texture, so an image
  // shows them without a material of its own.
  RenderAssets::SetSpriteResolver([](const SpriteRef& _ref) -> std::shared_ptr<Sprite> {
    if (!Assets::Exists(_ref.Sheet)) return nullptr;
    auto sheet = std::static_pointer_cast<SpriteSheet>(Assets::LoadNow(_ref.Sheet, AssetType::Sprites));
    return sheet->Find(_ref.Name);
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
