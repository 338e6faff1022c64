#pragma once
// The bake of this build read the way the game's loaders read it (catalogue, sheet descriptors, colour
// and alpha textures), and single sprites cut out of it with their place on the character canvas.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "tests/tools/ToolRunner.h"

namespace tools::testing {

struct SpriteRect {
  int X, Y, W, H, PivotX, PivotY;
};

struct SheetInfo {
  std::string File, Alpha;
  int Width = 0, Height = 0;
  std::map<std::string, SpriteRect> Sprites;
};

struct Bake {
  std::map<std::string, SheetInfo> Sheets;
  std::map<std::string, pugi::xml_node> Assets;
  pugi::xml_document Catalogue;

  Bake() {
    auto root = ContentBuildDir();
    Catalogue.load_file((root / "baked" / "catalogue.xml").c_str());
    for (auto a : Catalogue.child("Catalogue").children("Asset")) Assets[a.attribute("address").value()] = a;
    for (auto& [address, a] : Assets) {
      if (std::string(a.attribute("type").value()) != "Sprites") continue;
      SheetInfo s;
      s.File = a.attribute("file").value();
      if (Assets.count(address + "A")) s.Alpha = Assets[address + "A"].attribute("file").value();
      pugi::xml_document d;
      d.load_file((root / a.attribute("sprites").value()).c_str());
      auto sprites = d.child("Sprites");
      s.Width = sprites.attribute("width").as_int();
      s.Height = sprites.attribute("height").as_int();
      for (auto sp : sprites.children("Sprite"))
        s.Sprites[sp.attribute("name").value()] = {sp.attribute("x").as_int(), sp.attribute("y").as_int(), sp.attribute("w").as_int(),
                                                   sp.attribute("h").as_int(), sp.attribute("pivotX").as_int(), sp.attribute("pivotY").as_int()};
      Sheets[address] = s;
    }
  }

  // The sheet of an atlas-style name list that holds a sprite, or nullptr.
  const SheetInfo* Find(const std::vector<std::string>& _sheets, const std::string& _sprite, std::string* _sheet = nullptr) const {
    for (auto& name : _sheets) {
      auto it = Sheets.find(name);
      if (it != Sheets.end() && it->second.Sprites.count(_sprite)) {
        if (_sheet) *_sheet = name;
        return &it->second;
      }
    }
    return nullptr;
  }
};

inline const Bake& Baked() {
  static const Bake BAKE;
  return BAKE;
}

// Canvas pixels: the character canvas baked at 0.8 pixel per unit, 640 x 1200, y down; every item's
// pivot is its anchor, pixel (320, 600).
constexpr double ART_SCALE = 0.8;
constexpr int ANCHOR_X = 320, ANCHOR_Y = 600;

// One sprite: its colour (RGB) and alpha, and where it lies on the canvas.
struct SpritePixels {
  int W = 0, H = 0;
  int Left = 0, Top = 0;  // canvas pixel of the sprite's top-left corner
  std::vector<uint8_t> Rgb, Alpha;
  uint8_t A(int _x, int _y) const { return Alpha[size_t(_y) * size_t(W) + size_t(_x)]; }
  const uint8_t* C(int _x, int _y) const { return &Rgb[(size_t(_y) * size_t(W) + size_t(_x)) * 3]; }
  double Luma(int _x, int _y) const {
    const uint8_t* c = C(_x, _y);
    return (0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]) / 255;
  }
  // Alpha at a canvas pixel, 0 outside the sprite.
  uint8_t AtCanvas(int _cx, int _cy) const {
    int x = _cx - Left, y = _cy - Top;
    return x < 0 || y < 0 || x >= W || y >= H ? 0 : A(x, y);
  }
  double Bottom() const { return (Top + H) / ART_SCALE; }  // in canvas units
  double TopUnits() const { return Top / ART_SCALE; }
  double LeftUnits() const { return Left / ART_SCALE; }
};

// Cuts sprite _name out of the first of _sheets that holds it; nothing when none does. Decoded sheets
// are kept for the whole test run.
inline std::optional<SpritePixels> LoadSprite(const std::vector<std::string>& _sheets, const std::string& _name) {
  struct Decoded {
    RgbImage Color;
    GrayImage Alpha;
  };
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<Decoded>> cache;
  std::string sheetName;
  const SheetInfo* sheet = Baked().Find(_sheets, _name, &sheetName);
  if (!sheet) return std::nullopt;
  std::shared_ptr<Decoded> d;
  {
    std::lock_guard<std::mutex> guard(lock);
    auto& slot = cache[sheetName];
    if (!slot) {
      slot = std::make_shared<Decoded>();
      slot->Color = ReadJpegRgb(ContentBuildDir() / sheet->File);
      if (!sheet->Alpha.empty()) slot->Alpha = ReadGrayPng(ContentBuildDir() / sheet->Alpha);
    }
    d = slot;
  }
  const SpriteRect& r = sheet->Sprites.at(_name);
  SpritePixels s;
  s.W = r.W;
  s.H = r.H;
  s.Left = ANCHOR_X - r.PivotX;
  s.Top = ANCHOR_Y - (r.H - r.PivotY);
  s.Rgb.resize(size_t(r.W) * size_t(r.H) * 3);
  s.Alpha.assign(size_t(r.W) * size_t(r.H), 255);
  for (int y = 0; y < r.H; ++y)
    for (int x = 0; x < r.W; ++x) {
      for (int c = 0; c < 3; ++c) s.Rgb[(size_t(y) * size_t(r.W) + size_t(x)) * 3 + size_t(c)] = d->Color.At(r.X + x, r.Y + y)[c];
      if (!d->Alpha.Pixels.empty()) s.Alpha[size_t(y) * size_t(r.W) + size_t(x)] = d->Alpha.At(r.X + x, r.Y + y);
    }
  return s;
}

// The sheets of an item atlas: "<Category> L<level> 0", "... 1" and so on.
inline std::vector<std::string> ItemSheets(const std::string& _category, int _level) {
  std::vector<std::string> sheets;
  for (int s = 0; s < 4; ++s) sheets.push_back(_category + " L" + std::to_string(_level) + " " + std::to_string(s));
  return sheets;
}

}  // namespace tools::testing
