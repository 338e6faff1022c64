#pragma once
#include <cstdint>

namespace engine {

// How a looping tween or sequence starts its next loop.
enum class LoopType : uint8_t {
  Restart,      // jump back to the start and play again
  Yoyo,         // play backwards, then forwards again (each pass counts as a loop)
  Incremental,  // tweens only: each loop continues from where the last one ended
};

}  // namespace engine
