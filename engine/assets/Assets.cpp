#include "engine/assets/Assets.h"

#include <vector>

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

namespace engine {
namespace {

struct Entry {
  std::shared_ptr<void> Asset;
  int RefCount = 0;
  bool Loading = false;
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
  std::vector<Instance> Instances;
};

State& S() {
  static State s;
  return s;
}

// A plain coroutine (not a lambda) so its arguments live in its own frame.
Task<std::shared_ptr<void>> RunInBackground(std::shared_ptr<void> (*_fn)(const AssetEntry&), AssetEntry _entry) {
  co_return co_await OnWorker(_fn, std::move(_entry));
}

Task<std::shared_ptr<void>> RunNow(std::shared_ptr<void> (*_fn)(const AssetEntry&), AssetEntry _entry) {
  co_return _fn(_entry);
}

std::vector<uint8_t> ReadFileOrThrow(const AssetEntry& _e) {
  auto bytes = File::ReadAll(_e.File, size_t(256) << 20);
  if (!bytes) throw AssetError("cannot read '" + _e.Address + "' from " + _e.File + ": " + bytes.Error().Message);
  return std::move(bytes).Value();
}

std::shared_ptr<void> DecodeTexture(const AssetEntry& _e) {
  std::vector<uint8_t> bytes = ReadFileOrThrow(_e);
  auto tex = std::make_shared<Texture>();
  IoStatus st = tex->LoadImage(bytes);
  if (!st) throw AssetError("cannot decode texture '" + _e.Address + "': " + st.Error().Message);
  tex->Apply();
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
  auto background = [](std::shared_ptr<void> (*_fn)(const AssetEntry&)) -> Assets::Loader {
    return [_fn](const AssetEntry& _e) { return RunInBackground(_fn, _e); };
  };
  s.Loaders[AssetType::Texture] = background(&DecodeTexture);
  s.Loaders[AssetType::Text] = background(&ReadText);
  s.Loaders[AssetType::Config] = background(&ReadText);
  s.Loaders[AssetType::Template] = background(&ReadTemplate);
  // The mixer converts samples to the device format; it is not meant to be fed from other threads.
  s.Loaders[AssetType::AudioClip] = [](const AssetEntry& _e) { return RunNow(&LoadClip, _e); };
  s.SyncLoaders[AssetType::Texture] = &DecodeTexture;
  s.SyncLoaders[AssetType::Text] = &ReadText;
  s.SyncLoaders[AssetType::Config] = &ReadText;
  s.SyncLoaders[AssetType::Template] = &ReadTemplate;
  s.SyncLoaders[AssetType::AudioClip] = &LoadClip;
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

}  // namespace

void Assets::Init(const std::string& _contentDir) {
  State& s = S();
  s.Cat = Catalogue();
  s.Cache.clear();
  s.Instances.clear();
  s.Cat.Load(_contentDir);
  if (s.Loaders.empty()) InstallBuiltInLoaders();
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
  s.Cat = Catalogue();
  SceneManager::SetResolver(nullptr);
  SceneDocument::SetAddressValidator(nullptr);
}

const Catalogue& Assets::GetCatalogue() { return S().Cat; }
bool Assets::Exists(const std::string& _address) { return S().Cat.Find(_address) != nullptr; }

void Assets::SetLoader(AssetType _type, Loader _loader) {
  if (S().Loaders.empty()) InstallBuiltInLoaders();
  S().Loaders[_type] = std::move(_loader);
}

void Assets::SetSyncLoader(AssetType _type, SyncLoader _loader) {
  if (S().Loaders.empty()) InstallBuiltInLoaders();
  S().SyncLoaders[_type] = std::move(_loader);
}

Task<std::shared_ptr<void>> Assets::Load(std::string _address, AssetType _type) {
  State& s = S();
  AssetEntry entry = Lookup(_address, _type);
  // Two loads of one address share the work: the second waits for the first.
  if (auto it = s.Cache.find(_address); it != s.Cache.end() && it->second.Loading)
    co_await WaitUntil([_address] {
      auto i = S().Cache.find(_address);
      return i == S().Cache.end() || !i->second.Loading;
    });
  if (auto it = s.Cache.find(_address); it != s.Cache.end() && it->second.Asset) {
    ++it->second.RefCount;
    co_return it->second.Asset;
  }
  auto loader = s.Loaders.find(_type);
  if (loader == s.Loaders.end()) throw AssetError(std::string("no loader for ") + Catalogue::TypeName(_type) + " assets");
  s.Cache[_address].Loading = true;
  std::shared_ptr<void> asset;
  try {
    asset = co_await loader->second(entry);
  } catch (...) {
    s.Cache.erase(_address);
    throw;
  }
  Entry& e = s.Cache[_address];
  e.Loading = false;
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
  if (auto it = s.Cache.find(_address); it != s.Cache.end() && it->second.Asset) return it->second.Asset;
  auto loader = s.SyncLoaders.find(_type);
  if (loader == s.SyncLoaders.end())
    throw AssetError(std::string("no immediate loader for ") + Catalogue::TypeName(_type) + " assets");
  std::shared_ptr<void> asset = loader->second(entry);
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

void Assets::Release(const std::string& _address) {
  auto it = S().Cache.find(_address);
  if (it == S().Cache.end() || it->second.Loading) return;
  if (it->second.RefCount > 0) --it->second.RefCount;
  if (it->second.RefCount == 0) Drop(it);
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

}  // namespace engine
