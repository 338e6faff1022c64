#pragma once
// Session: the current play session, handed from scene to scene through GameManager::Session.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/GameTypes.h"

namespace game {

class Session {
 public:
  GameType Type = GameType::Looks;
  int Level = 0;
  GameSceneType Scene = GameSceneType::Makeup;
  int MakeupCategoriesUsed = 0;
  int DressupCategoriesUsed = 0;
  bool RemindOfScore = false;
  std::string Hint;  // empty for none
  bool RemindOfRate = false;
  int HighlightLevel = -1;

  // Raised by SetSavedLayer when a stored value changes: (layer name, new value).
  engine::Event<const std::string&, int> OnSavedLayerChanged;

  // The stored item index of a layer; 0 when it was never stored.
  int GetSavedLayer(const std::string& _name) const;
  // Stores the value; a new name's previous value counts as -1, so storing 0 for a new name is a change.
  void SetSavedLayer(const std::string& _name, int _value);
  bool LayersAreDefault(const std::vector<std::string>& _names) const;
  bool AllSavedLayersAreDefault() const;
  // Forgets every stored value without raising the event.
  void ResetAllSavedLayers() { savedLayers.clear(); }

 private:
  std::map<std::string, int> savedLayers;
};

}  // namespace game
