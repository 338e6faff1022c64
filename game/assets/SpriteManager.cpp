#include "game/assets/SpriteManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/async/WhileAlive.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }

}  // namespace

void Sheet::Release() {
  if (AlphaLoadedApart) engine::Assets::Release(AlphaName);
  engine::Assets::Release(Name);
  Alpha.reset();
  RawSprites.reset();
  Sprites.clear();
}

bool Atlas::Apply(engine::Image* _image, const std::string& _spriteName, std::shared_ptr<engine::Sprite>& _sprite) const {
  for (const auto& [name, sheet] : Sheets) {
    auto it = sheet->Sprites.find(_spriteName);
    if (it == sheet->Sprites.end()) continue;
    _sprite = it->second;
    _image->SetSprite(_sprite);
    if (sheet->Alpha && _image->GetMaterial()) _image->GetMaterial()->SetTexture(engine::Material::ALPHA_TEX, sheet->Alpha);
    return true;
  }
  // Names who asked, so a wrong name in code or data can be traced to the screen that shows it.
  engine::GameObject* owner = _image->Owner();
  std::string where = owner ? " for " + Cyan(owner->Path()) : "";
  if (owner && owner->GetScene()) where += " in scene " + Extensions::Color(owner->GetScene()->Name(), "orange");
  engine::Log::Error(Cyan(_spriteName) + " not found in atlas " + Cyan(Name) + where);
  return false;
}

void Atlas::SetSprite(engine::Image* _image, const std::string& _spriteName) const {
  std::shared_ptr<engine::Sprite> s;
  if (!_image || !Apply(_image, _spriteName, s)) return;
  engine::RectTransform* rt = _image->Transform();
  engine::Vector2 size = s->Size();
  engine::Vector2 pivot = s->Pivot();
  rt->SetPivot({size.x > 0 ? pivot.x / size.x : 0.5f, size.y > 0 ? pivot.y / size.y : 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition({0, 0});
  // Rebuilt with the new sprite and material texture.
  _image->Owner()->SetActive(false);
  _image->Owner()->SetActive(true);
}

void Atlas::SetSprite(engine::Image* _image, const std::string& _spriteName, engine::Vector2 _pivot,
                      engine::Vector2 _sizeDelta, engine::Vector2 _anchoredPosition) const {
  std::shared_ptr<engine::Sprite> s;
  if (!_image || !Apply(_image, _spriteName, s)) return;
  engine::RectTransform* rt = _image->Transform();
  rt->SetPivot(_pivot);
  rt->SetSizeDelta(_sizeDelta);
  rt->SetAnchoredPosition(_anchoredPosition);
  _image->Owner()->SetActive(false);
  _image->Owner()->SetActive(true);
}

void SpriteManager::Awake() {
  if (!SingletonAwake()) return;
  atlases.clear();
  sheets.clear();
}

bool SpriteManager::HasAtlas(const std::string& _name) { return Instance() && Instance()->atlases.count(_name); }

const Atlas* SpriteManager::GetAtlas(const std::string& _name) {
  if (!Instance()) return nullptr;
  auto it = Instance()->atlases.find(_name);
  return it == Instance()->atlases.end() ? nullptr : &it->second;
}

std::shared_ptr<Sheet> SpriteManager::GetSheet(const std::string& _name) {
  if (!Instance()) return nullptr;
  auto it = Instance()->sheets.find(_name);
  return it == Instance()->sheets.end() ? nullptr : it->second;
}

// Gives back the counts a LoadAtlas took unless the atlas got registered, so that a load which fails
// half-way (or whose manager died during a wait) holds no sheet for ever. Runs on every way out of the
// coroutine, the quiet stop of WhileAlive included, which is why it is a guard and not a catch.
class SpriteManager::CountedSheets {
 public:
  explicit CountedSheets(SpriteManager* _manager) : manager(_manager) {}
  CountedSheets(const CountedSheets&) = delete;
  CountedSheets& operator=(const CountedSheets&) = delete;
  ~CountedSheets() {
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) SpriteManager::Uncount(manager.Get(), *it);
  }
  void Add(std::shared_ptr<Sheet> _sheet) { sheets.push_back(std::move(_sheet)); }
  void Keep() { sheets.clear(); }

 private:
  engine::Ref<SpriteManager> manager;
  std::vector<std::shared_ptr<Sheet>> sheets;
};

// Sheets loaded for an atlas and not yet given to the manager. Whatever is not taken is given back when
// this goes, on every way out of a load: a failure, a manager that died meanwhile (the quiet stop of
// WhileAlive), or a sheet that another atlas registered first.
class SpriteManager::LoadedSheets {
 public:
  LoadedSheets() = default;
  LoadedSheets(LoadedSheets&& _other) noexcept : sheets(std::move(_other.sheets)) { _other.sheets.clear(); }
  LoadedSheets& operator=(LoadedSheets&& _other) noexcept {
    if (this != &_other) {
      GiveBack();
      sheets = std::move(_other.sheets);
      _other.sheets.clear();
    }
    return *this;
  }
  ~LoadedSheets() { GiveBack(); }

  void Add(std::shared_ptr<Sheet> _sheet) { sheets.push_back(std::move(_sheet)); }
  std::shared_ptr<Sheet> Take(const std::string& _name) {
    for (auto it = sheets.begin(); it != sheets.end(); ++it)
      if ((*it)->Name == _name) {
        std::shared_ptr<Sheet> s = std::move(*it);
        sheets.erase(it);
        return s;
      }
    return nullptr;
  }

 private:
  void GiveBack() {
    for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) (*it)->Release();
    sheets.clear();
  }
  std::vector<std::shared_ptr<Sheet>> sheets;
};

engine::Task<> SpriteManager::LoadAtlas(std::string _name, std::string _tag, std::vector<LoadRequest> _requests) {
  SpriteManager* m = Instance();
  if (!m) throw std::runtime_error("no sprite manager to load atlas " + _name);
  if (m->atlases.count(_name)) co_return;
  // The sheets the manager has are counted at once, so that nothing releases them during the wait.
  CountedSheets counted(m);
  std::vector<std::shared_ptr<Sheet>> chosen(_requests.size());
  std::vector<LoadRequest> missing;
  for (size_t i = 0; i < _requests.size(); ++i) {
    const LoadRequest& r = _requests[i];
    if (std::shared_ptr<Sheet> sheet = m->FindSheet(r.Name)) {
      ++sheet->RefCount;
      counted.Add(sheet);
      chosen[i] = sheet;
    } else if (std::none_of(missing.begin(), missing.end(), [&](const LoadRequest& _m) { return _m.Name == r.Name; })) {
      missing.push_back(r);
    }
  }
  // Should the manager die meanwhile, the load stops here and gives back what it loaded and counted.
  LoadedSheets fresh = co_await engine::WhileAlive(m, LoadSheets(std::move(missing)));
  if (m->atlases.count(_name)) co_return;  // the same atlas, loaded meanwhile by another call
  Atlas atlas;
  atlas.Name = _name;
  atlas.Tag = _tag;
  for (size_t i = 0; i < _requests.size(); ++i) {
    const LoadRequest& r = _requests[i];
    std::shared_ptr<Sheet> sheet = chosen[i];
    if (!sheet) {
      // A sheet that another atlas registered meanwhile is shared, and the copy loaded here goes back.
      sheet = m->FindSheet(r.Name);
      if (!sheet) {
        sheet = fresh.Take(r.Name);
        if (!sheet) throw std::logic_error("sheet " + r.Name + " of atlas " + _name + " was neither loaded nor kept");
        m->sheets[r.Name] = sheet;
        engine::Log::Info("Loaded sheet " + Cyan(r.Name));
      }
      ++sheet->RefCount;
      counted.Add(sheet);
    }
    atlas.Sheets.emplace_back(r.Name, sheet);
  }
  m->atlases[_name] = std::move(atlas);
  counted.Keep();
  engine::Log::Info("Loaded atlas " + Cyan(_name));
}

engine::Task<SpriteManager::LoadedSheets> SpriteManager::LoadSheets(std::vector<LoadRequest> _requests) {
  std::vector<engine::Task<std::shared_ptr<Sheet>>> loads;
  loads.reserve(_requests.size());
  for (LoadRequest& r : _requests) loads.push_back(DoLoadSheet(std::move(r)));
  // Every load is waited for, failed or not, so none is left running with a sheet nobody gives back.
  LoadedSheets loaded;
  std::exception_ptr failure;
  for (auto& load : loads) {
    try {
      loaded.Add(co_await load);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);  // what did load goes back with `loaded`
  co_return loaded;
}

// Builds one sheet; it touches no manager, so a load goes on safely when the manager dies meanwhile.
engine::Task<std::shared_ptr<Sheet>> SpriteManager::DoLoadSheet(LoadRequest _request) {
  auto sheet = std::make_shared<Sheet>();
  sheet->Name = _request.Name;
  sheet->AlphaName = _request.AlphaName;
  // The alpha the catalogue pairs with the sheet comes with it; any other is loaded beside it.
  const engine::AssetEntry* entry = engine::Assets::GetCatalogue().Find(_request.Name);
  sheet->AlphaLoadedApart = !_request.AlphaName.empty() && !(entry && entry->Alpha == _request.AlphaName);
  if (sheet->AlphaLoadedApart) {
    // Both decode side by side; the sheet is built once both are in.
    auto alphaLoad = engine::Assets::LoadTexture(_request.AlphaName);
    auto spritesLoad = engine::Assets::Load<engine::SpriteSheet>(_request.Name, engine::AssetType::Sprites);
    std::exception_ptr alphaFailure, spritesFailure;
    try {
      sheet->Alpha = co_await alphaLoad;
    } catch (...) {
      alphaFailure = std::current_exception();
    }
    try {
      sheet->RawSprites = co_await spritesLoad;
    } catch (...) {
      spritesFailure = std::current_exception();
    }
    if (alphaFailure || spritesFailure) {
      // Whatever did load is given back, so a failed sheet holds nothing.
      if (!alphaFailure) engine::Assets::Release(_request.AlphaName);
      if (!spritesFailure) engine::Assets::Release(_request.Name);
      std::rethrow_exception(alphaFailure ? alphaFailure : spritesFailure);
    }
  } else {
    sheet->RawSprites = co_await engine::Assets::Load<engine::SpriteSheet>(_request.Name, engine::AssetType::Sprites);
    if (!_request.AlphaName.empty()) sheet->Alpha = sheet->RawSprites->Alpha;
  }
  for (const auto& s : sheet->RawSprites->Sprites) sheet->Sprites[s->Name()] = s;
  sheet->RefCount = 0;
  co_return sheet;
}

std::shared_ptr<Sheet> SpriteManager::FindSheet(const std::string& _name) const {
  auto it = sheets.find(_name);
  return it == sheets.end() ? nullptr : it->second;
}

void SpriteManager::Uncount(SpriteManager* _manager, const std::shared_ptr<Sheet>& _sheet) {
  if (_sheet->RefCount-- != 1) return;
  _sheet->Release();
  if (_manager) {
    auto it = _manager->sheets.find(_sheet->Name);
    if (it != _manager->sheets.end() && it->second == _sheet) _manager->sheets.erase(it);
  }
  engine::Log::Info("Released sheet " + Cyan(_sheet->Name));
}

void SpriteManager::ReleaseAtlas(const std::string& _name) {
  SpriteManager* m = Instance();
  if (!m) return;
  auto it = m->atlases.find(_name);
  if (it == m->atlases.end()) return;
  for (auto& [sheetName, sheet] : it->second.Sheets) Uncount(m, sheet);
  m->atlases.erase(it);
  engine::Log::Info("Released atlas " + Cyan(_name));
}

void SpriteManager::ReleaseAtlasesWithTag(const std::string& _tag) {
  SpriteManager* m = Instance();
  if (!m) return;
  std::vector<std::string> names;
  for (auto& [name, atlas] : m->atlases) names.push_back(name);
  for (const std::string& n : names) {
    auto it = m->atlases.find(n);
    if (it != m->atlases.end() && it->second.Tag == _tag) ReleaseAtlas(n);
  }
}

void SpriteManager::SetSprite(engine::Image* _image, const std::string& _atlasName, const std::string& _spriteName) {
  if (const Atlas* a = GetAtlas(_atlasName)) a->SetSprite(_image, _spriteName);
}

void SpriteManager::SetSprite(engine::Image* _image, const std::string& _atlasName, const std::string& _spriteName,
                              engine::Vector2 _pivot, engine::Vector2 _sizeDelta, engine::Vector2 _anchoredPosition) {
  if (const Atlas* a = GetAtlas(_atlasName)) a->SetSprite(_image, _spriteName, _pivot, _sizeDelta, _anchoredPosition);
}

}  // namespace game
