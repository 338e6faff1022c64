#include "engine/assets/SpriteSheet.h"

// Sections: reading and decoding; the alpha beside the colour; sheets; loaders and resolvers.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/WorkerPool.h"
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

// ---- the alpha beside the colour ----

// A decode handed to the worker pool that the thread which needs it may also run itself when no worker
// has begun it yet: a sheet's alpha decodes beside its colour, and a worker that needs the alpha never
// waits for a job queued behind itself (with every worker waiting so, none would ever finish).
class SideDecode {
 public:
  SideDecode(std::string _path, std::string _address) : state(std::make_shared<State>()) {
    state->Path = std::move(_path);
    state->Address = std::move(_address);
    WorkerPool::Shared().Submit([state = state] {
      if (!state->Claimed.exchange(true)) Run(*state);
    });
  }
  // A decode that has not begun never will: the sheet needing it has failed.
  ~SideDecode() { state->Claimed.exchange(true); }
  SideDecode(const SideDecode&) = delete;
  SideDecode& operator=(const SideDecode&) = delete;

  std::shared_ptr<Texture> Get() {
    if (!state->Claimed.exchange(true)) {
      Run(*state);
    } else {
      std::unique_lock lock(state->Mutex);
      state->Finished.wait(lock, [this] { return state->Done; });
    }
    if (state->Failure) std::rethrow_exception(state->Failure);
    return state->Result;
  }

 private:
  struct State {
    std::string Path, Address;
    std::atomic<bool> Claimed{false};
    std::mutex Mutex;
    std::condition_variable Finished;
    bool Done = false;
    std::shared_ptr<Texture> Result;
    std::exception_ptr Failure;
  };
  static void Run(State& _s) {
    std::shared_ptr<Texture> result;
    std::exception_ptr failure;
    try {
      result = Decode(_s.Path, _s.Address, DecodeTarget::Alpha8);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard lock(_s.Mutex);
      _s.Result = std::move(result);
      _s.Failure = failure;
      _s.Done = true;
    }
    _s.Finished.notify_all();
  }
  std::shared_ptr<State> state;
};

std::shared_ptr<void> LoadSheetNow(const AssetEntry& _e) { return SpriteSheet::Load(_e); }

}  // namespace

// ---- sheets ----

std::shared_ptr<SpriteSheet> SpriteSheet::Load(const AssetEntry& _e) {
  std::unique_ptr<SideDecode> alphaDecode;
  if (!_e.AlphaFile.empty()) alphaDecode = std::make_unique<SideDecode>(_e.AlphaFile, _e.Alpha);
  std::shared_ptr<engine::Texture> colour = Decode(_e.File, _e.Address, DecodeTarget::Auto);
  std::string descriptor = ReadText(_e.SpritesFile);
  std::shared_ptr<engine::Texture> alpha = alphaDecode ? alphaDecode->Get() : nullptr;
  std::shared_ptr<SpriteSheet> sheet = Cut(colour, descriptor, _e.SpritesFile, alpha);
  sheet->Alpha = alpha;
  // Combined here, off the main thread, into what the display's texture cache uploads.
  if (std::optional<bool> premultiply = TextureCache::UploadPremultiplied())
    colour->SetUploadForm(SplitAlpha::MakeUploadForm(*colour, alpha.get(), *premultiply));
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
