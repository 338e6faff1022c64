#pragma once
// What a player could read off an object: its label text, sprite, how opaque it is, whether it can be
// pressed, whether it is on, its value. The script driver's `expect` and `dump` read it.
//
// Components answer for themselves by implementing IVisibleState, or through a reader added with
// AddReader; the engine's labels, images, canvas groups and controls have readers built in. Per object,
// the first component that tells a property wins, in component order.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Component;
class GameObject;

struct VisibleState {
  std::optional<std::string> Text;
  std::optional<std::string> Sprite;
  std::optional<float> Alpha;
  std::optional<bool> Interactable;
  std::optional<bool> On;
  std::optional<float> Value;
  std::optional<Vector2> ScrollPosition;

  bool Empty() const { return !Text && !Sprite && !Alpha && !Interactable && !On && !Value && !ScrollPosition; }
  // Fills what this state lacks from _other.
  void Merge(const VisibleState& _other);

  // What one component tells.
  static VisibleState OfComponent(const Component& _c);
  // What the object shows: its components merged; Alpha is what reaches the screen (canvas groups
  // times its own graphic's alpha) and Interactable falls back to the canvas groups' verdict.
  static VisibleState OfObject(const GameObject& _o);

  using Reader = std::function<void(const Component&, VisibleState&)>;
  static void AddReader(Reader _reader);
};

}  // namespace engine
