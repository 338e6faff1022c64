#pragma once
// Registers the coin panels and the coin display under their names, for scene and template files.
namespace game {
void RegisterCoinComponents();
}
