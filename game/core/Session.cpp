/*
 * Stores a layer number per name, with an absent name counting as 0, and tells subscribers about
 * changes.
 */
#include "game/core/Session.h"

namespace game {

int Session::GetSavedLayer(const std::string& _name) const {
  auto it = savedLayers.find(_name);
  return it == savedLayers.end() ? 0 : it->second;
}

void Session::SetSavedLayer(const std::string& _name, int _value) {
  // Marks a name without an entry, so a first write of 0 still raises the event.
  int previous = -1;
  auto it = savedLayers.find(_name);
  if (it != savedLayers.end()) {
    previous = it->second;
    it->second = _value;
  } else {
    savedLayers.emplace(_name, _value);
  }
  // Raised after the map is updated, so a subscriber that calls GetSavedLayer sees the new value.
  if (_value != previous && OnSavedLayerChanged.HasSubscribers()) OnSavedLayerChanged.Raise(_name, _value);
}

bool Session::LayersAreDefault(const std::vector<std::string>& _names) const {
  for (const std::string& n : _names) {
    auto it = savedLayers.find(n);
    if (it != savedLayers.end() && it->second != 0) return false;
  }
  return true;
}

bool Session::AllSavedLayersAreDefault() const {
  for (auto& [name, value] : savedLayers)
    if (value != 0) return false;
  return true;
}

}  // namespace game
