#pragma once
// The photo editor's components (EditCanvas, StampEditor, Stamp), for RegisterGameComponents.
namespace game {

void RegisterEditComponents();

}  // namespace game
