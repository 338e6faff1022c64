#pragma once
// A small content folder for the styling code: item entries written as files, sprite sheets with the
// sprites they name, a sprite manager, a play session, and the game's components registered.
#include <memory>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Texture.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/assets/SpriteManager.h"
#include "game/core/GameManager.h"
#include "game/styling/Item.h"
#include "game/styling/StylingComponents.h"

// The text of one entry; every attribute can be changed before Xml() writes it.
struct EntryText {
  std::string Tag = "Dressup";
  std::string HasDefault = "false";
  std::string DefaultName = "";
  std::string ItemPattern = "$_#";
  std::string ThumbnailPattern = "T $ #";
  std::string ButtonPattern = "B ! % @";
  std::string ZoomType = "Body";
  std::string Stamp = "false";
  std::string Levels;  // the <Level .../> elements, one per line
  std::string Extra;   // more children: <exclusives>, <transparents>

  // The root's attributes take lines 1 and 2, <levels> line 3 and the first level line 4; with one
  // level, Extra starts on line 6.
  std::string Xml() const {
    return "<Item tag=\"" + Tag + "\" hasDefault=\"" + HasDefault + "\" defaultName=\"" + DefaultName +
           "\" indexWildcard=\"#\" levelWildcard=\"$\" typeWildcard=\"%\" sceneWildcard=\"@\" statusWildcard=\"!\"\n"
           "      itemPattern=\"" + ItemPattern + "\" thumbnailPattern=\"" + ThumbnailPattern + "\" buttonPattern=\"" +
           ButtonPattern + "\" zoomType=\"" + ZoomType + "\" stamp=\"" + Stamp + "\">\n  <levels>\n" + Levels +
           "  </levels>\n" + Extra + "</Item>\n";
  }
};

// "<Level SheetPattern=... SheetCount=... LooksCount=... EventsCount=... AlbumCount=.../>" on its own line;
// an empty _sheetPattern leaves the attribute out.
inline std::string LevelText(const std::string& _sheetPattern, int _sheetCount, int _looks, int _events, int _album) {
  std::string pattern = _sheetPattern.empty() ? "" : " SheetPattern=\"" + _sheetPattern + "\"";
  return "    <Level" + pattern + " SheetCount=\"" + std::to_string(_sheetCount) + "\" LooksCount=\"" +
         std::to_string(_looks) + "\" EventsCount=\"" + std::to_string(_events) + "\" AlbumCount=\"" +
         std::to_string(_album) + "\"/>\n";
}

class StylingFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterRenderComponents();
    engine::Engine::RegisterComponents();
    game::RegisterGameComponents();
    engine::RegisterUiComponents();
    game::RegisterStylingComponents();
    game::Item::ClearCatalogue();
    session = std::make_shared<game::Session>();
    game::GameManager::Session = session;
  }
  void TearDown() override {
    GameFixture::TearDown();  // the layers go first: they hold entries of the catalogue
    game::Item::ClearCatalogue();
    game::GameManager::Session = nullptr;
  }

  // A 64 x 64 sheet holding the named sprites (sprite i is 10 + i pixels wide, with its pivot at its
  // centre), catalogued with its alpha texture unless told otherwise.
  void AddSheet(const std::string& _name, const std::vector<std::string>& _sprites, bool _alpha = true) {
    auto png = engine::Texture::Create(64, 64, engine::TextureFormat::RGB24).Value().EncodeToPNG().Value();
    Write("sheets/" + _name + ".png", std::string(png.begin(), png.end()));
    std::string d = "<Sprites texture=\"" + _name + ".png\" width=\"64\" height=\"64\">\n";
    for (size_t i = 0; i < _sprites.size(); ++i) {
      int w = 10 + int(i) % 40;
      d += "<Sprite name=\"" + _sprites[i] + "\" x=\"0\" y=\"0\" w=\"" + std::to_string(w) + "\" h=\"8\" pivotX=\"" +
           std::to_string(w / 2) + "\" pivotY=\"4\"/>\n";
    }
    Write("sheets/" + _name + ".sprites.xml", d + "</Sprites>\n");
    entries += "<Asset address=\"" + _name + "\" type=\"Sprites\" file=\"sheets/" + _name + ".png\" sprites=\"sheets/" +
               _name + ".sprites.xml\"/>\n";
    if (_alpha) {
      Write("sheets/" + _name + "A.png", std::string(png.begin(), png.end()));
      AddAsset(_name + "A", "Texture", "sheets/" + _name + "A.png");
    }
  }
  // The item and thumbnail sprites of items 1.._count of a sheet level, for the fixture's patterns.
  static std::vector<std::string> ItemSprites(int _level, int _count) {
    std::vector<std::string> out;
    for (int i = 1; i <= _count; ++i) {
      out.push_back(std::to_string(_level) + "_" + std::to_string(i));
      out.push_back("T " + std::to_string(_level) + " " + std::to_string(i));
    }
    return out;
  }
  void AddItem(const std::string& _name, const std::string& _xml) {
    Write("items/" + _name + ".xml", _xml);
    AddAsset(_name, "Config", "items/" + _name + ".xml");
  }
  void AddText(const std::string& _address, const std::string& _text) {
    Write("texts/" + _address + ".txt", _text);
    AddAsset(_address, "Text", "texts/" + _address + ".txt");
  }
  // Reads the catalogue and starts a sprite manager.
  void StartWithSprites() {
    Start();
    engine::GameObject::Create("Managers")->AddComponent<game::SpriteManager>();
  }
  void LoadAtlas(const std::string& _atlas, std::vector<game::LoadRequest> _requests) {
    auto t = game::SpriteManager::LoadAtlas(_atlas, "Runtime", std::move(_requests));
    Finish(t);
    ASSERT_FALSE(t.IsFailed());
  }
  void SetSession(game::GameType _type, int _level, game::GameSceneType _scene) {
    session->Type = _type;
    session->Level = _level;
    session->Scene = _scene;
  }
  // A bare image with its own split-alpha material, as the game's callers give theirs.
  static engine::Image* MakeImage(const std::string& _name = "Image") {
    auto* image = engine::GameObject::Create(_name)->AddComponent<engine::Image>();
    image->SetMaterial(std::make_shared<engine::Material>(*engine::Material::SplitAlpha()));
    return image;
  }
  static std::string SpriteOf(const engine::Image* _image) {
    return _image->GetSprite() ? _image->GetSprite()->Name() : std::string("(none)");
  }

  std::shared_ptr<game::Session> session;
};
