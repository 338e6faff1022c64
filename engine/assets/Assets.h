#pragma once
// The asset system: loads assets by catalogue address or label as tasks, counts references, and frees
// what nothing uses any more.
//
// Sections: set-up; loads by address; loads by label; instances of templates; release.
//
// Each completed load of an address adds one reference; Release takes one away, and the asset leaves the
// cache when its count is zero and no one else holds it. ReleaseUnused frees every cached asset whose count
// is zero (assets that scene files pulled in without counting, once their objects are gone). Decoding runs
// on worker threads; results reach the main thread in the update phase. Loading an address the catalogue
// lacks, or of the wrong type, fails the task with an AssetError that names the address.
// A load that fails while part of the content is still arriving (LateContent) waits for it and tries
// once more.
//
// An immediate load (LoadNow) of an address whose background load is in flight waits for that load rather
// than decoding the file a second time: a scene built while its sheets decode on the workers shows them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/Catalogue.h"
#include "engine/async/Task.h"

namespace engine {

class AudioClip;
class GameObject;
class SceneDocument;
class Texture;

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Authored text (tables, message lines, policy text) with the file it came from, for error messages.
struct TextAsset {
  std::string Address;
  std::string File;
  std::string Text;
};

class Assets {
 public:
  // --- set-up ---
  // Reads the content folder's catalogues and installs the scene resolver and the address check of
  // scene files. Throws ContentError for a malformed catalogue.
  static void Init(const std::string& _contentDir);
  static void Shutdown();
  static const Catalogue& GetCatalogue();
  static bool Exists(const std::string& _address);

  // A loader turns a catalogue entry into an asset (other modules add theirs: sprite sheets, fonts).
  using Loader = std::function<Task<std::shared_ptr<void>>(const AssetEntry&)>;
  static void SetLoader(AssetType _type, Loader _loader);
  // A loader that can run at once, for scene files that name assets (static images of a scene).
  using SyncLoader = std::function<std::shared_ptr<void>(const AssetEntry&)>;
  static void SetSyncLoader(AssetType _type, SyncLoader _loader);
  // A loader that touches nothing of the main thread's (no SDL, no object tree): Load runs it on a worker,
  // LoadNow runs it at once or waits for the run in flight. Replaces the other two loaders of the type.
  using BackgroundLoader = std::shared_ptr<void> (*)(const AssetEntry&);
  static void SetBackgroundLoader(AssetType _type, BackgroundLoader _loader);

  // --- loads by address ---
  static Task<std::shared_ptr<void>> Load(std::string _address, AssetType _type);
  template <class T>
  static Task<std::shared_ptr<T>> Load(std::string _address, AssetType _type) {
    std::shared_ptr<void> p = co_await Load(std::move(_address), _type);
    co_return std::static_pointer_cast<T>(p);
  }
  static Task<std::shared_ptr<Texture>> LoadTexture(std::string _address);
  static Task<std::shared_ptr<AudioClip>> LoadAudioClip(std::string _address);
  static Task<std::shared_ptr<SceneDocument>> LoadTemplate(std::string _address);
  static Task<std::shared_ptr<TextAsset>> LoadText(std::string _address);
  // A configuration asset read into a record T (T::Visit) whose file's root element is _typeName.
  template <class T>
  static Task<std::shared_ptr<T>> LoadConfig(std::string _address, std::string _typeName);

  // Loads an address at once, without counting a reference (scene files' asset fields).
  static std::shared_ptr<void> LoadNow(const std::string& _address, AssetType _type);

  // --- loads by label ---
  // Loads every asset of a type that carries the label, one after another, handing each to _onEach as it
  // arrives; completes when all are in. Every one is counted as a reference.
  static Task<> LoadAllWithLabel(std::string _label, AssetType _type,
                                 std::function<void(const AssetEntry&, std::shared_ptr<void>)> _onEach);

  // --- instances of templates ---
  // Creates an instance of the template at _address under _parent (local values as authored) and tracks
  // it, so it can be released as an instance.
  static Task<GameObject*> InstantiateAsync(std::string _address, GameObject* _parent);
  // Destroys a tracked instance and gives back its template reference. False for an untracked object.
  static bool ReleaseInstance(GameObject* _instance);

  // --- release ---
  static void Release(const std::string& _address);
  // Takes one reference away like Release, but leaves the asset cached at zero, like one a scene file
  // pulled in: the next ReleaseUnused frees it unless something still holds it by then.
  static void ReleaseToUnused(const std::string& _address);
  // Frees cached assets that have no references and no other holder; completes after the pass.
  static Task<> ReleaseUnused();
  static bool IsLoaded(const std::string& _address);
  static int RefCount(const std::string& _address);
  // How many times the image of an address has been decoded since the process started (a sheet's alpha
  // counts under the alpha's address): tests check that nothing is decoded twice. Loaders call
  // NoteDecode, from any thread.
  static uint64_t DecodeCount(const std::string& _address);
  static void NoteDecode(const std::string& _address);
};

}  // namespace engine

#include "engine/core/SceneFile.h"

template <class T>
engine::Task<std::shared_ptr<T>> engine::Assets::LoadConfig(std::string _address, std::string _typeName) {
  auto text = co_await Load<TextAsset>(_address, AssetType::Config);
  auto record = std::make_shared<T>();
  ReadConfigText(text->Text, text->File, _typeName, record.get(),
                 [](void* _r, FieldVisitor& _v) { static_cast<T*>(_r)->Visit(_v); });
  co_return record;
}
