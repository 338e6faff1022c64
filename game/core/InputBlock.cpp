/*
 * Ties both input switches to the held flag, so a guard that was released or moved from writes
 * nothing more.
 */
#include "game/core/InputBlock.h"

#include <utility>

#include "game/core/GameManager.h"

namespace game {

InputBlock::InputBlock() { Write(true); }

InputBlock::~InputBlock() { Release(); }

// Ownership moves without a write: the switches stay as they are and the source's destructor does
// nothing.
InputBlock::InputBlock(InputBlock&& _other) noexcept : held(std::exchange(_other.held, false)) {}

InputBlock& InputBlock::operator=(InputBlock&& _other) noexcept {
  if (this != &_other) {
    Release();
    held = std::exchange(_other.held, false);
  }
  return *this;
}

void InputBlock::Renew() {
  if (held) Write(true);
}

void InputBlock::Release() {
  if (!held) return;
  held = false;
  Write(false);
}

void InputBlock::Write(bool _block) {
  GameManager::BlockKeys = _block;
  GameManager::SetBlockClicks(_block);
}

}  // namespace game
