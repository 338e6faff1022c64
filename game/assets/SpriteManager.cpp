#include "game/assets/SpriteManager.h"

#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/Extensions.h"

namespace game {
namespace {

std::string Cyan(const std::string& _s) { return Extensions::Color(_s, "cyan"); }

}  // namespace

void Sheet::Release() {
  if (!AlphaName.empty()) engine::Assets::Release(AlphaName);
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
  engine::Log::Error(Cyan(_spriteName) + " not found");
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
  mutex = std::make_unique<engine::AsyncSemaphore>(1);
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

engine::Task<> SpriteManager::LoadAtlas(std::string _name, std::string _tag, std::vector<LoadRequest> _requests) {
  SpriteManager* m = Instance();
  if (!m) throw std::runtime_error("no sprite manager to load atlas " + _name);
  if (m->atlases.count(_name)) co_return;
  Atlas atlas;
  atlas.Tag = _tag;
  for (const LoadRequest& r : _requests) {
    std::shared_ptr<Sheet> sheet = GetSheet(r.Name);
    if (!sheet) sheet = co_await DoLoadSheet(r);
    ++sheet->RefCount;
    atlas.Sheets.emplace_back(r.Name, sheet);
  }
  if (SpriteManager* now = Instance()) now->atlases[_name] = std::move(atlas);
  engine::Log::Info("Loaded atlas " + Cyan(_name));
}

engine::Task<std::shared_ptr<Sheet>> SpriteManager::DoLoadSheet(LoadRequest _request) {
  SpriteManager* m = Instance();
  auto permit = co_await m->mutex->LockAsync();  // given back when this load ends, also on failure
  auto sheet = std::make_shared<Sheet>();
  sheet->Name = _request.Name;
  sheet->AlphaName = _request.AlphaName;
  if (!_request.AlphaName.empty()) {
    // Both textures decode side by side; the sheet is built once both are in, alpha first as before.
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
  }
  for (const auto& s : sheet->RawSprites->Sprites) sheet->Sprites[s->Name()] = s;
  sheet->RefCount = 0;
  if (SpriteManager* now = Instance()) now->sheets[_request.Name] = sheet;
  engine::Log::Info("Loaded sheet " + Cyan(_request.Name));
  co_return sheet;
}

void SpriteManager::ReleaseAtlas(const std::string& _name) {
  SpriteManager* m = Instance();
  if (!m) return;
  auto it = m->atlases.find(_name);
  if (it == m->atlases.end()) return;
  for (auto& [sheetName, sheet] : it->second.Sheets) {
    if (sheet->RefCount-- == 1) {
      sheet->Release();
      m->sheets.erase(sheetName);
      engine::Log::Info("Released sheet " + Cyan(sheetName));
    }
  }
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
