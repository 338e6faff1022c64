#pragma once
// Registers every game component type under its name, so scene and template files can use them.
namespace game {
void RegisterGameComponents();
}
