#pragma once
// Registers the level select's components under their names, for scene files.
namespace game {
void RegisterLevelSelectComponents();
}
