#include "game/styling/ThumbnailNames.h"

namespace game {

const std::string& ThumbnailNames::List::Get(int _index) {
  if (_index < 1) return scratch = item->ThumbnailSprite(level, _index);
  if (names.size() < size_t(_index)) names.resize(size_t(_index));
  std::string& name = names[size_t(_index - 1)];
  if (name.empty()) name = item->ThumbnailSprite(level, _index);
  return name;
}

ThumbnailNames::List& ThumbnailNames::For(const Item& _item, int _level) {
  for (List& l : lists)
    if (l.level == _level && l.category == _item.Name()) {
      l.item = &_item;  // the entry of that name now (a catalogue read again in tests makes new ones)
      return l;
    }
  return lists.emplace_back(_item, _level);
}

}  // namespace game
