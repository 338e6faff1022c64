#pragma once
// Wires the engine's modules into the frame loop's phases (tasks, tweens, layout, drawing...). The app
// calls Install once at start; tests call it after resetting the loop.
namespace engine {

class Engine {
 public:
  static void InstallSystems();
  // Registers the engine's component types for scene files.
  static void RegisterComponents();
};

}  // namespace engine
