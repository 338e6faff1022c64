#pragma once
// SpriteManager: sprite sheets loaded on demand by address and grouped into tagged atlases. A sheet can
// belong to several atlases and is counted: its textures go when the last atlas holding it is released.
// The sheets an atlas lacks load side by side (they decode in parallel on the workers), and so do atlases
// loaded at the same time; a sheet two of them want is decoded once.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/SpriteSheet.h"
#include "engine/async/Task.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "game/core/Singleton.h"

namespace game {

struct LoadRequest {
  std::string Name;       // the sheet's address
  std::string AlphaName;  // its alpha texture's address; empty for none
};

class Sheet {
 public:
  std::shared_ptr<engine::Texture> Alpha;
  std::shared_ptr<engine::SpriteSheet> RawSprites;
  std::map<std::string, std::shared_ptr<engine::Sprite>> Sprites;
  int RefCount = 0;
  std::string Name;
  std::string AlphaName;
  // The alpha was loaded apart from the sheet, with a reference of its own (an alpha other than the one
  // the catalogue pairs with the sheet, which comes with it).
  bool AlphaLoadedApart = false;

  // Gives the textures back to the asset system and forgets the sprites.
  void Release();
};

class Atlas {
 public:
  std::string Name;
  std::string Tag;
  // In the order of the requests the atlas was loaded with.
  std::vector<std::pair<std::string, std::shared_ptr<Sheet>>> Sheets;

  void SetSprite(engine::Image* _image, const std::string& _spriteName) const;
  void SetSprite(engine::Image* _image, const std::string& _spriteName, engine::Vector2 _pivot,
                 engine::Vector2 _sizeDelta, engine::Vector2 _anchoredPosition) const;

 private:
  // Puts the sprite (and its sheet's alpha texture) on the image; false when no sheet has it.
  bool Apply(engine::Image* _image, const std::string& _spriteName, std::shared_ptr<engine::Sprite>& _sprite) const;
};

class SpriteManager : public Singleton<SpriteManager> {
 public:
  static engine::Task<> LoadAtlas(std::string _name, std::string _tag, std::vector<LoadRequest> _requests);
  static void ReleaseAtlas(const std::string& _name);
  static void ReleaseAtlasesWithTag(const std::string& _tag);
  static void SetSprite(engine::Image* _image, const std::string& _atlasName, const std::string& _spriteName);
  static void SetSprite(engine::Image* _image, const std::string& _atlasName, const std::string& _spriteName,
                        engine::Vector2 _pivot, engine::Vector2 _sizeDelta, engine::Vector2 _anchoredPosition);

  static bool HasAtlas(const std::string& _name);
  static const Atlas* GetAtlas(const std::string& _name);
  static std::shared_ptr<Sheet> GetSheet(const std::string& _name);

 protected:
  void Awake() override;

 private:
  class CountedSheets;
  class LoadedSheets;
  // Loads every request side by side; fails with the first failure once all have ended, having given
  // back whatever did load.
  static engine::Task<LoadedSheets> LoadSheets(std::vector<LoadRequest> _requests);
  static engine::Task<std::shared_ptr<Sheet>> DoLoadSheet(LoadRequest _request);
  std::shared_ptr<Sheet> FindSheet(const std::string& _name) const;
  // Takes one count off a sheet; the last one releases its textures and forgets it (_manager may be
  // null once the manager is gone).
  static void Uncount(SpriteManager* _manager, const std::shared_ptr<Sheet>& _sheet);

  std::map<std::string, Atlas> atlases;
  std::map<std::string, std::shared_ptr<Sheet>> sheets;
};

}  // namespace game
