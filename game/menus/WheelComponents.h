#pragma once
// Registers the prize wheel's panel and the wheel under their names, for scene and template files.
namespace game {
void RegisterWheelComponents();
}
