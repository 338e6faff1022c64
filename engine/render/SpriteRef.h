#pragma once
// SpriteRef: how scene files name a sprite: the sheet's asset address and the sprite's name, written as
// one attribute "Sheet/Sprite name" (split at the last "/", so sheet addresses may hold slashes) or as
// the sheet and the name apart.
#include <string>
#include <string_view>

namespace engine {

struct SpriteRef {
  std::string Sheet;
  std::string Name;

  bool IsSet() const { return !Name.empty(); }
  bool operator==(const SpriteRef&) const = default;

  // "Sheet/Sprite name" -> {Sheet, Sprite name}; text without a "/" is a sprite name with no sheet.
  static SpriteRef Parse(std::string_view _text) {
    size_t slash = _text.rfind('/');
    if (slash == std::string_view::npos) return {"", std::string(_text)};
    return {std::string(_text.substr(0, slash)), std::string(_text.substr(slash + 1))};
  }
  std::string ToString() const { return Sheet.empty() ? Name : Sheet + "/" + Name; }
};

}  // namespace engine
