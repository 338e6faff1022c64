#pragma once
// GameManager: game-wide switches (back key, pointer input, save compression) and the play session.
#include <memory>

#include "engine/core/FieldVisitor.h"
#include "game/core/Session.h"
#include "game/core/Singleton.h"

namespace game {

class GameManager : public Singleton<GameManager> {
 public:
  // While true the back key is ignored.
  static inline bool BlockKeys = false;
  // True shows the click blocker (which swallows every pointer event), false hides it; last writer wins.
  static void SetBlockClicks(bool _block);
  static bool ClicksBlocked();
  // When true the save and album files are written and read gzip-compressed.
  static bool HideData();
  // The current play session, or null.
  static inline std::shared_ptr<game::Session> Session;

  void Visit(engine::FieldVisitor& _v) override;

 protected:
  void Awake() override;

 private:
  bool hideData = false;
  engine::ObjectRef<engine::GameObject> clickBlocker;
  static inline bool hideDataValue = false;
};

}  // namespace game
