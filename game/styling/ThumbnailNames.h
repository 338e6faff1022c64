#pragma once
// ThumbnailNames: the thumbnail sprite names of the categories a picker has shown, each made once per
// category and sheet level, so that switching the picker between categories it has shown before builds
// no string.
#include <deque>
#include <string>
#include <vector>

#include "game/styling/Item.h"

namespace game {

class ThumbnailNames {
 public:
  // The names of one category at one sheet level.
  class List {
   public:
    List(const Item& _item, int _level) : item(&_item), category(_item.Name()), level(_level) {}
    // Item::ThumbnailSprite(level, _index), made on first use.
    const std::string& Get(int _index);

   private:
    friend class ThumbnailNames;
    const Item* item;
    std::string category;
    int level;
    std::vector<std::string> names;  // index i - 1 for item i; empty where not made yet
    std::string scratch;             // indices below 1 are not kept
  };

  // The list of _item at _level; it stays valid as long as this object.
  List& For(const Item& _item, int _level);

 private:
  std::deque<List> lists;  // a deque, so lists handed out stay where they are
};

}  // namespace game
