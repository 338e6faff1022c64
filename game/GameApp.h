#pragma once
// Start-up of the game on an open engine: component types, the data folder, the asset catalogue and
// the resident main scene, whose managers take it from there.
#include <string>

namespace game {

class GameApp {
 public:
  // The half of the start-up that needs no display, run while the display starts (opening a window and
  // its GL context takes longer than all of it): reads the content folder's catalogue, checks every
  // scene and template on a thread of its own, and starts the first scene's sheets decoding on the
  // workers. What fails here is reported by Start.
  static void Prepare(const std::string& _contentDir);
  // Once the display is open (Prepare first, if it was not run for this folder): waits for the check and
  // builds the main scene. False with a message (naming file and line for authored content) when
  // start-up must stop.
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
