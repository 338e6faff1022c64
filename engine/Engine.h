#pragma once
// Wires the engine's modules into the frame loop's phases: input, tasks, tweens, layout, drawing (which
// does nothing until a Display is open) and end-of-frame work. The app calls InstallSystems once at
// start; tests call it after resetting the loop.
namespace engine {

class Engine {
 public:
  static void InstallSystems();
  // Registers the engine's component types for scene files.
  static void RegisterComponents();
};

}  // namespace engine
