#pragma once
// Turns a group of rendered sprites into sheets: packs them (2 px apart, at most 2048 x 2048 a sheet),
// composes each sheet, bleeds sprite edge colours into the transparent surroundings so JPEG does not
// darken the edges, and writes <sheet>.jpg (RGB), <sheet>A.png (8-bit alpha, when the group has alpha)
// and <sheet>.sprites.xml.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/common/Catalogue.h"
#include "tools/sheets/SpriteImage.h"

namespace tools {

struct SheetGroup {
  std::string Label;                          // for messages: the atlas or entry it serves
  std::function<std::string(int)> SheetName;  // sheet number -> sheet address
  bool HasAlpha = true;
  int ExpectedSheets = -1;                    // -1: as many as needed
  std::string ExpectationSource;              // "file:line" that fixed ExpectedSheets
  std::vector<SpriteImage> Sprites;
};

struct ComposedSheet {
  std::string Name;
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;
  std::vector<uint8_t> Alpha;  // empty without alpha
  std::string Descriptor;
};

class SheetBuilder {
 public:
  static constexpr int MAX_SIZE = 2048;
  static constexpr int PADDING = 2;
  static constexpr int BLEED = 4;
  static constexpr int JPEG_QUALITY = 90;

  // Packs and composes; throws ContentError when the sheet count differs from the expectation.
  static std::vector<ComposedSheet> Compose(const SheetGroup& _group);
  // Encodes and writes one composed sheet under _folder; adds its assets to _catalogue.
  static void Write(const ComposedSheet& _sheet, const std::filesystem::path& _folder, const std::string& _relative,
                    std::vector<CatalogueAsset>& _catalogue);
  static void Bleed(std::vector<uint8_t>& _rgb, const std::vector<uint8_t>& _alpha, int _width, int _height,
                    int _passes);
};

}  // namespace tools
