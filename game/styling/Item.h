#pragma once
// Item: the catalogue entry of one category of styling items (a kind of makeup, of clothing, the photo
// lights, a family of stamps), authored as content/items/<Category>.xml. The entry lists no items one by
// one: it says how many the category offers per level, in Events and in the album, and names every
// sprite through patterns whose wildcards are filled in with the index, the level, the mode, the scene
// and an on/off status. Its name (the file's address) is the category name that keys the atlases, the
// session's choices, the lock and transparency tables and the save file's unlock records.
//
//   <Item tag="Dressup" hasDefault="false" defaultName="" indexWildcard="#" levelWildcard="$"
//         typeWildcard="%" sceneWildcard="@" statusWildcard="!" itemPattern="Rochie $ #"
//         thumbnailPattern="Rochie $ # Thumb" buttonPattern="Rochie ! % @" zoomType="Body" stamp="false">
//     <levels><Level SheetPattern="Rochie L0 #" SheetCount="1" LooksCount="0" EventsCount="18" AlbumCount="0"/> ...</levels>
//     <exclusives><Ref address="Bluza"/></exclusives>
//     <transparents><Ref address="Jacheta"/></transparents>
//   </Item>
//
// Every attribute is required but SheetPattern (absent: the level has no sheets); the two lists may be
// left out. The build tools read the same files with their own reader (tools/common/ItemConfig) and the
// two accept and refuse the same entries.
//
// Sections: authored fields; the catalogue; where it was authored; counts and sheets; sprite names;
// sprites on images.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "game/assets/SpriteManager.h"
#include "game/core/GameTypes.h"
#include "game/styling/ZoomType.h"

namespace game {

class Item {
 public:
  // Sprite sheets and item counts of one level: entry n of `levels` serves Looks level n, entry 0 every
  // Events level and the album.
  struct Level {
    std::string SheetPattern;  // empty: the level has no sheets (the attribute is absent)
    int SheetCount = 0;
    int LooksCount = 0;
    int EventsCount = 0;  // read from entry 0 only
    int AlbumCount = 0;   // read from entry 0 only
    int Line = 0;         // the <Level> element's line; 0 for a level made in code

    bool HasSheets() const { return !SheetPattern.empty(); }
    void Visit(engine::FieldVisitor& _v);
  };

  // ---- authored fields ----
  std::string tag;  // "Makeup", "Dressup" or "Album": the level select releases atlases by these
  std::vector<Level> levels;
  bool hasDefault = false;
  std::string defaultName;  // sprite of the default look in the atlas "Defaults"
  std::string indexWildcard, levelWildcard, typeWildcard, sceneWildcard, statusWildcard;
  std::string itemPattern, thumbnailPattern, buttonPattern;
  std::vector<engine::AssetRef> exclusives;    // categories cleared when an item of this one is chosen
  std::vector<engine::AssetRef> transparents;  // categories faded while this one is picked from
  game::ZoomType zoomType = game::ZoomType::None;
  bool stamp = false;

  void Visit(engine::FieldVisitor& _v);

  // ---- the catalogue ----
  // Entries are read once from the asset catalogue (type Config) and kept for the whole run, so every
  // layer and picker of a category shares one entry and entries may name each other freely.
  //
  // The entry of a category, read on first use. Throws ContentError naming the file and line when the
  // address is not an item entry or the entry does not read.
  static const Item& Get(const std::string& _name);
  // Reads one entry from its text; throws ContentError with the file and line of the first fault.
  static std::unique_ptr<Item> Parse(const std::string& _text, const std::string& _file, const std::string& _name);
  // Forgets every entry (tests; entries handed out before are gone).
  static void ClearCatalogue();

  // ---- where it was authored ----
  const std::string& Name() const { return name; }
  void SetName(std::string _name) { name = std::move(_name); }
  std::string File;  // the file it was read from; empty for an entry made in code
  int Line = 0;      // the <Item> element's line
  std::vector<int> ExclusivesLines, TransparentsLines;  // the <Ref> elements' lines

  // ---- counts and sheets ----
  const std::vector<const Item*>& Exclusives() const;
  const std::vector<const Item*>& Transparents() const;
  game::ZoomType ZoomType() const { return zoomType; }
  bool Stamp() const { return stamp; }

  // 0 when the session plays Events or is in the album, otherwise the session's level. It picks the
  // `levels` entry that is loaded and the number written for `levelWildcard`.
  static int SheetLevel();
  // The number of items the category offers now. A Looks level without a `levels` entry is logged as
  // an error and offers none.
  int ItemCount() const;
  // Loads the category's sheets for the current sheet level into the atlas named after the entry;
  // false, loading nothing, when that level has none. A failing sheet load fails the task.
  engine::Task<bool> Load() const;

  // ---- sprite names ----
  // Every occurrence of a wildcard is replaced: the level first, then the index.
  std::string ItemSprite(int _level, int _index) const;
  std::string ThumbnailSprite(int _level, int _index) const;
  std::string ButtonSprite(bool _on, GameType _type, GameSceneType _scene) const;
  // Sheet _sheet of level _level, and the request that loads it with its alpha texture ("A" appended).
  std::string SheetName(int _level, int _sheet) const;
  std::vector<LoadRequest> LoadRequests(int _level) const;

  // ---- sprites on images ----
  // Each shows a sprite on the image, looked up through the sprite manager (a sprite it does not find
  // leaves the image as it was), and then activates the image's object exactly when the image has a
  // sprite.
  //
  // Item _index on the character; 0 shows the default look from "Defaults", or nothing without one.
  void SetItem(engine::Image* _image, int _index) const;
  // The picker picture of item _index, placed as the sprite says or with the given rectangle values.
  void SetThumbnail(engine::Image* _image, int _index) const;
  void SetThumbnail(engine::Image* _image, int _index, engine::Vector2 _pivot, engine::Vector2 _sizeDelta,
                    engine::Vector2 _anchoredPosition) const;
  // The category button's picture for the on or off state, from "Runtime", for the session's mode and scene.
  void SetButton(engine::Image* _image, bool _on) const;

 private:
  const std::vector<const Item*>& Resolve(const std::vector<engine::AssetRef>& _refs, std::vector<const Item*>& _out,
                                          bool& _resolved, const char* _what) const;

  std::string name;
  mutable std::vector<const Item*> exclusiveItems, transparentItems;
  mutable bool exclusivesResolved = false, transparentsResolved = false;
};

}  // namespace game
