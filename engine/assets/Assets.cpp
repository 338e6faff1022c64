#include "engine/assets/Assets.h"

// Sections: the cache; background loads; built-in loaders; set-up; loads; release; decode counts.

#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/assets/AssetHold.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/async/OnWorker.h"
#include "engine/async/Waits.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/io/File.h"
#include "engine/io/Texture.h"
#include "engine/platform/LateContent.h"

#include "engine/io/ImageCodec.h"
#include "engine/render/SplitAlpha.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// ---- the cache ----

// A background load in flight: the worker leaves its result here, where the task that started it and an
// immediate load of the same address (LoadNow, on the main thread) both find it.
class Flight {
 public:
  void Finish(std::shared_ptr<void> _result, std::exception_ptr _failure) {
    {
      std::lock_guard lock(mutex);
      result = std::move(_result);
      failure = std::move(_failure);
      finished = true;
    }
    done.notify_all();
  }
  // Blocks until the worker has finished; the result, or its failure rethrown. A pool without threads
  // (a browser page) has no worker to wait for: the queued jobs, this load's among them, run here.
  std::shared_ptr<void> Wait() {
    if (WorkerPool::Shared().Threads() == 0) WorkerPool::Shared().WaitIdle();
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return finished; });
    if (failure) std::rethrow_exception(failure);
    return result;
  }
  // Once the load has handed its result to the cache: the worker's job may hold this a little longer,
  // and must not hold the asset with it (a release pass would take the asset for used).
  void Forget() {
    std::lock_guard lock(mutex);
    result.reset();
  }

 private:
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::shared_ptr<void> result;
  std::exception_ptr failure;
};

struct Entry {
  std::shared_ptr<void> Asset;
  int RefCount = 0;
  bool Loading = false;
  std::shared_ptr<Flight> InFlight;  // while a background load runs
};

struct Instance {
  Ref<GameObject> Object;
  std::string Address;
};

struct State {
  Catalogue Cat;
  std::map<std::string, Entry> Cache;
  std::map<AssetType, Assets::Loader> Loaders;
  std::map<AssetType, Assets::SyncLoader> SyncLoaders;
  std::map<AssetType, Assets::BackgroundLoader> Background;
  std::vector<Instance> Instances;
};

State& S() {
  static State s;
  return s;
}

// ---- background loads ----

// Runs on a worker: the loader's result goes to the flight as well as back to the waiting task.
std::shared_ptr<void> Fly(Assets::BackgroundLoader _fn, const AssetEntry& _entry, const std::shared_ptr<Flight>& _flight) {
  try {
    std::shared_ptr<void> result = _fn(_entry);
    _flight->Finish(result, nullptr);
    return result;
  } catch (...) {
    _flight->Finish(nullptr, std::current_exception());
    throw;
  }
}

// A plain coroutine (not a lambda) so its arguments live in its own frame.
Task<std::shared_ptr<void>> RunInBackground(Assets::BackgroundLoader _fn, AssetEntry _entry, std::shared_ptr<Flight> _flight) {
  co_return co_await OnWorker(&Fly, _fn, std::move(_entry), std::move(_flight));
}

Task<std::shared_ptr<void>> RunNow(std::shared_ptr<void> (*_fn)(const AssetEntry&), AssetEntry _entry) {
  co_return _fn(_entry);
}

// ---- built-in loaders ----

std::vector<uint8_t> ReadFileOrThrow(const AssetEntry& _e) {
  auto bytes = File::ReadAll(_e.File, size_t(256) << 20);
  if (!bytes) throw AssetError("cannot read '" + _e.Address + "' from " + _e.File + ": " + bytes.Error().Message);
  return std::move(bytes).Value();
}

// A sheet's alpha texture is one level per pixel; anything else decodes as its file says. A texture that
// can be drawn on its own comes with its upload form, so its first draw only copies it up.
std::shared_ptr<void> DecodeTexture(const AssetEntry& _e) {
  std::vector<uint8_t> bytes = ReadFileOrThrow(_e);
  Assets::NoteDecode(_e.Address);
  IoResult<Texture> decoded = ImageCodec::Decode(bytes, _e.IsSheetAlpha ? DecodeTarget::Alpha8 : DecodeTarget::Auto);
  if (!decoded) throw AssetError("cannot decode texture '" + _e.Address + "': " + decoded.Error().Message);
  auto tex = std::make_shared<Texture>(std::move(decoded).Value());
  if (std::optional<bool> premultiply = TextureCache::UploadPremultiplied(); premultiply && !_e.IsSheetAlpha)
    tex->SetUploadForm(SplitAlpha::MakeUploadForm(*tex, nullptr, *premultiply));
  return tex;
}

std::shared_ptr<void> ReadText(const AssetEntry& _e) {
  std::vector<uint8_t> bytes = ReadFileOrThrow(_e);
  return std::make_shared<TextAsset>(TextAsset{_e.Address, _e.File, std::string(bytes.begin(), bytes.end())});
}

std::shared_ptr<void> ReadTemplate(const AssetEntry& _e) {
  std::shared_ptr<SceneDocument> doc = SceneDocument::Load(_e.File);
  if (!doc->IsTemplate()) throw AssetError(_e.File + ": '" + _e.Address + "' is not a template");
  return doc;
}

std::shared_ptr<void> LoadClip(const AssetEntry& _e) {
  std::shared_ptr<AudioClip> clip = AudioClip::FromFile(_e.File, _e.Address);
  if (!clip) throw AssetError("cannot load audio clip '" + _e.Address + "'");
  return clip;
}

void InstallBuiltInLoaders() {
  State& s = S();
  s.Background[AssetType::Texture] = &DecodeTexture;
  s.Background[AssetType::Text] = &ReadText;
  s.Background[AssetType::Config] = &ReadText;
  s.Background[AssetType::Template] = &ReadTemplate;
  // The mixer converts samples to the device format; it is not meant to be fed from other threads.
  s.Loaders[AssetType::AudioClip] = [](const AssetEntry& _e) { return RunNow(&LoadClip, _e); };
  s.SyncLoaders[AssetType::AudioClip] = &LoadClip;
}

bool Installed() {
  const State& s = S();
  return !s.Loaders.empty() || !s.Background.empty();
}

const AssetEntry& Lookup(const std::string& _address, AssetType _type) {
  const AssetEntry* e = S().Cat.Find(_address);
  if (!e) throw AssetError("no asset at address '" + _address + "'");
  if (e->Type != _type)
    throw AssetError("'" + _address + "' is a " + Catalogue::TypeName(e->Type) + ", not a " + Catalogue::TypeName(_type));
  return *e;
}

void Drop(std::map<std::string, Entry>::iterator _it) {
  // Somebody else may still hold the object (an image showing a texture); the cache just forgets it.
  S().Cache.erase(_it);
}

// ---- decode counts ----

struct DecodeCounts {
  std::mutex Mutex;
  std::map<std::string, uint64_t> ByAddress;
};

// Never destroyed: a worker may still count a decode while the process exits.
DecodeCounts& Counts() {
  static DecodeCounts* c = new DecodeCounts;
  return *c;
}

}  // namespace

// ---- set-up ----

void Assets::Init(const std::string& _contentDir) {
  State& s = S();
  s.Cat = Catalogue();
  s.Cache.clear();
  s.Instances.clear();
  AssetHold::ForgetScenes();
  s.Cat.Load(_contentDir);
  if (!Installed()) InstallBuiltInLoaders();
  InstallRenderAssetLoaders();
  SceneManager::SetResolver([](const std::string& _name) -> std::optional<std::string> {
    const AssetEntry* e = S().Cat.Find(_name);
    if (!e || e->Type != AssetType::Scene) return std::nullopt;
    return e->File;
  });
  SceneDocument::SetAddressValidator([](const std::string& _address) { return S().Cat.Find(_address) != nullptr; });
}

void Assets::Shutdown() {
  State& s = S();
  s.Cache.clear();
  s.Instances.clear();
  AssetHold::ForgetScenes();
  s.Cat = Catalogue();
  SceneManager::SetResolver(nullptr);
  SceneDocument::SetAddressValidator(nullptr);
}

const Catalogue& Assets::GetCatalogue() { return S().Cat; }
bool Assets::Exists(const std::string& _address) { return S().Cat.Find(_address) != nullptr; }

void Assets::SetLoader(AssetType _type, Loader _loader) {
  if (!Installed()) InstallBuiltInLoaders();
  S().Loaders[_type] = std::move(_loader);
}

void Assets::SetSyncLoader(AssetType _type, SyncLoader _loader) {
  if (!Installed()) InstallBuiltInLoaders();
  S().SyncLoaders[_type] = std::move(_loader);
}

void Assets::SetBackgroundLoader(AssetType _type, BackgroundLoader _loader) {
  if (!Installed()) InstallBuiltInLoaders();
  State& s = S();
  s.Loaders.erase(_type);
  s.SyncLoaders.erase(_type);
  s.Background[_type] = _loader;
}

// ---- loads ----

Task<std::shared_ptr<void>> Assets::Load(std::string _address, AssetType _type) {
  State& s = S();
  AssetEntry entry = Lookup(_address, _type);
  // Two loads of one address share the work: the second waits for the first. The predicate captures
  // only a pointer (to the parameter, which lives in this frame): GCC 12 copies a lambda that is a
  // temporary of a co_await expression bit by bit, which breaks a captured string.
  if (auto it = s.Cache.find(_address); it != s.Cache.end() && it->second.Loading) {
    const std::string* address = &_address;
    co_await WaitUntil([address] {
      auto i = S().Cache.find(*address);
      return i == S().Cache.end() || !i->second.Loading;
    });
  }
  if (auto it = s.Cache.find(_address); it != s.Cache.end() && it->second.Asset) {
    ++it->second.RefCount;
    co_return it->second.Asset;
  }
  auto loader = s.Loaders.find(_type);
  auto background = s.Background.find(_type);
  if (loader == s.Loaders.end() && background == s.Background.end())
    throw AssetError(std::string("no loader for ") + Catalogue::TypeName(_type) + " assets");
  // Copied: a retry below runs after a wait.
  Loader load = loader != s.Loaders.end() ? loader->second : Loader();
  BackgroundLoader inBackground = background != s.Background.end() ? background->second : nullptr;
  s.Cache[_address].Loading = true;
  std::shared_ptr<void> asset;
  // A load begun while the rest of the content is still arriving (a page that started with part of it)
  // that fails waits for the rest and tries once more: what it lacked may have been on its way.
  for (bool again = LateContent::Arriving();; again = false) {
    std::exception_ptr failure;
    try {
      if (load) {
        asset = co_await load(entry);
      } else {
        auto flight = std::make_shared<Flight>();
        s.Cache[_address].InFlight = flight;
        asset = co_await RunInBackground(inBackground, entry, flight);
      }
    } catch (...) {
      failure = std::current_exception();
    }
    if (!failure) break;
    if (!again) {
      s.Cache.erase(_address);
      std::rethrow_exception(failure);
    }
    co_await LateContent::Arrival();
  }
  Entry& e = s.Cache[_address];
  e.Loading = false;
  if (e.InFlight) e.InFlight->Forget();
  e.InFlight.reset();
  e.Asset = asset;
  ++e.RefCount;
  co_return asset;
}

Task<std::shared_ptr<Texture>> Assets::LoadTexture(std::string _address) {
  co_return co_await Load<Texture>(std::move(_address), AssetType::Texture);
}
Task<std::shared_ptr<AudioClip>> Assets::LoadAudioClip(std::string _address) {
  co_return co_await Load<AudioClip>(std::move(_address), AssetType::AudioClip);
}
Task<std::shared_ptr<SceneDocument>> Assets::LoadTemplate(std::string _address) {
  co_return co_await Load<SceneDocument>(std::move(_address), AssetType::Template);
}
Task<std::shared_ptr<TextAsset>> Assets::LoadText(std::string _address) {
  co_return co_await Load<TextAsset>(std::move(_address), AssetType::Text);
}

std::shared_ptr<void> Assets::LoadNow(const std::string& _address, AssetType _type) {
  State& s = S();
  const AssetEntry& entry = Lookup(_address, _type);
  if (auto it = s.Cache.find(_address); it != s.Cache.end()) {
    if (it->second.Asset) return it->second.Asset;
    if (std::shared_ptr<Flight> flight = it->second.InFlight) {
      // Decoding on a worker already: its result, once there, serves both. The entry stays a load in
      // flight until the task that started it takes its reference.
      std::shared_ptr<void> asset = flight->Wait();
      if (auto again = s.Cache.find(_address); again != s.Cache.end() && !again->second.Asset) again->second.Asset = asset;
      return asset;
    }
  }
  std::shared_ptr<void> asset;
  if (auto loader = s.SyncLoaders.find(_type); loader != s.SyncLoaders.end())
    asset = loader->second(entry);
  else if (auto background = s.Background.find(_type); background != s.Background.end())
    asset = background->second(entry);
  else
    throw AssetError(std::string("no immediate loader for ") + Catalogue::TypeName(_type) + " assets");
  Entry& e = s.Cache[_address];
  if (!e.Loading) e.Asset = asset;  // an asynchronous load in flight will fill the entry itself
  return asset;
}

Task<> Assets::LoadAllWithLabel(std::string _label, AssetType _type,
                                std::function<void(const AssetEntry&, std::shared_ptr<void>)> _onEach) {
  std::vector<AssetEntry> entries;
  for (const AssetEntry* e : S().Cat.WithLabel(_label))
    if (e->Type == _type) entries.push_back(*e);
  for (const AssetEntry& e : entries) {
    std::shared_ptr<void> asset = co_await Load(e.Address, _type);
    if (_onEach) _onEach(e, asset);
  }
}

Task<GameObject*> Assets::InstantiateAsync(std::string _address, GameObject* _parent) {
  Ref<GameObject> parent(_parent);
  bool hadParent = _parent != nullptr;
  std::shared_ptr<SceneDocument> doc = co_await LoadTemplate(_address);
  if (hadParent && !parent) {
    Release(_address);
    throw AssetError("the parent for an instance of '" + _address + "' was destroyed during the load");
  }
  GameObject* instance = doc->Instantiate(parent.Get());
  S().Instances.push_back({Ref<GameObject>(instance), _address});
  co_return instance;
}

bool Assets::ReleaseInstance(GameObject* _instance) {
  auto& list = S().Instances;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->Object.Get() == _instance && _instance) {
      std::string address = it->Address;
      list.erase(it);
      GameObject::Destroy(_instance);
      Release(address);
      return true;
    }
  return false;
}

// ---- release ----

void Assets::Release(const std::string& _address) {
  auto it = S().Cache.find(_address);
  if (it == S().Cache.end() || it->second.Loading) return;
  if (it->second.RefCount > 0) --it->second.RefCount;
  if (it->second.RefCount == 0) Drop(it);
}

void Assets::ReleaseToUnused(const std::string& _address) {
  auto it = S().Cache.find(_address);
  if (it == S().Cache.end() || it->second.Loading) return;
  if (it->second.RefCount > 0) --it->second.RefCount;
}

Task<> Assets::ReleaseUnused() {
  State& s = S();
  // Instances whose objects are gone give their template references back.
  for (auto it = s.Instances.begin(); it != s.Instances.end();)
    if (!it->Object) {
      std::string address = it->Address;
      it = s.Instances.erase(it);
      Release(address);
    } else {
      ++it;
    }
  for (auto it = s.Cache.begin(); it != s.Cache.end();)
    if (!it->second.Loading && it->second.RefCount == 0 && it->second.Asset.use_count() <= 1)
      it = s.Cache.erase(it);
    else
      ++it;
  co_return;
}

bool Assets::IsLoaded(const std::string& _address) {
  auto it = S().Cache.find(_address);
  return it != S().Cache.end() && it->second.Asset;
}

int Assets::RefCount(const std::string& _address) {
  auto it = S().Cache.find(_address);
  return it == S().Cache.end() ? 0 : it->second.RefCount;
}

uint64_t Assets::DecodeCount(const std::string& _address) {
  DecodeCounts& c = Counts();
  std::lock_guard lock(c.Mutex);
  auto it = c.ByAddress.find(_address);
  return it == c.ByAddress.end() ? 0 : it->second;
}

void Assets::NoteDecode(const std::string& _address) {
  DecodeCounts& c = Counts();
  std::lock_guard lock(c.Mutex);
  ++c.ByAddress[_address];
}

}  // namespace engine
