#pragma once
// A catalogue entry `Item` as authored in content/items/<Category>.xml, and the sprite names its patterns
// produce. The game's loader reads the same file; this copy serves the baker (what to draw) and the
// validator (what must exist).
#include <optional>
#include <string>
#include <vector>

namespace tools {

class XmlFile;

struct ItemLevel {
  std::optional<std::string> SheetPattern;
  int SheetCount = 0;
  int LooksCount = 0;
  int EventsCount = 0;
  int AlbumCount = 0;
  int Line = 0;
};

enum class GameScene { Makeup, Dressup, EndScreen, Album };

struct ItemConfig {
  std::string Name;  // the category name: the entry's address
  std::string File;
  int Line = 0;
  std::string tag;
  std::vector<ItemLevel> levels;
  bool hasDefault = false;
  std::string defaultName;
  std::string indexWildcard, levelWildcard, typeWildcard, sceneWildcard, statusWildcard;
  std::string itemPattern, thumbnailPattern, buttonPattern;
  std::vector<std::string> exclusives, transparents;
  std::vector<int> exclusivesLines, transparentsLines;
  std::string zoomType;
  bool stamp = false;

  // Items a sheet level offers: Looks level n reads LooksCount of entry n; entry 0 serves Events and the
  // album, only one of which a category uses.
  int CountAtSheetLevel(int _level) const;
  std::string SheetName(int _level, int _sheet) const;
  std::string ItemSprite(int _level, int _index) const;
  std::string ThumbnailSprite(int _level, int _index) const;
  std::string ButtonSprite(bool _on, const std::string& _type, const std::string& _scene) const;
  // The scene whose picker shows this category, from its tag.
  std::string SceneName() const;

  // Parses and checks one entry; throws ContentError with the file and line of the fault.
  static ItemConfig Load(const XmlFile& _file, const std::string& _name);
};

std::string ReplaceAll(std::string _text, const std::string& _from, const std::string& _to);

}  // namespace tools
