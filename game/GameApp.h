#pragma once
// Start-up of the game on an open engine: component types, the data folder, the asset catalogue and
// the resident main scene, whose managers take it from there.
#include <string>

namespace game {

class GameApp {
 public:
  // Loads the content folder's catalogue, checks every scene and template of it, and builds the main
  // scene. False with a message (naming file and line for authored content) when start-up must stop.
  static bool Start(const std::string& _contentDir, std::string& _error);
  // The start-up's content check on the loaded catalogue: false with every fault, one per line.
  static bool CheckContent(std::string& _error);
  static void Stop();
  // Every component type of the engine and the game, for scene files (idempotent).
  static void RegisterAllComponents();
  // Where the content is when the command line does not say: next to the executable, else the build's.
  static std::string DefaultContentDir(const char* _argv0);
};

}  // namespace game
