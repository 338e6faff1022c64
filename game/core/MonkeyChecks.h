#pragma once
// The game's invariants for a monkey run (engine/automation/Monkey): what must hold after every frame
// however a child presses things.
namespace engine {
class Monkey;
}

namespace game {

// Input is never blocked for more than this much game time in a row.
constexpr float MONKEY_MAX_BLOCKED_SECONDS = 15;
// The panel stack stays below this.
constexpr int MONKEY_MAX_PANELS = 10;

// Adds the checks (input blocks, the panel stack, the save and album files after every write, the photo
// files every album record names), the back key's rule and the place probe (scene and top panel).
// Uninstall when the run is over.
void InstallMonkeyChecks(engine::Monkey& _monkey);
void UninstallMonkeyChecks();

}  // namespace game
