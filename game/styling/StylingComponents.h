#pragma once
// The styling components that scene files may name (item layers; the pickers join them later).
namespace game {

// Registers them with the engine's component registry; part of RegisterGameComponents.
void RegisterStylingComponents();

}  // namespace game
