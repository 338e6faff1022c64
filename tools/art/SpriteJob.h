#pragma once
// A sprite to be drawn, by name, so the baker can draw them all on worker threads and keep the results
// in a fixed order.
#include <functional>
#include <string>
#include <vector>

#include "tools/sheets/SpriteImage.h"

namespace tools {

struct SpriteJob {
  std::string Name;
  std::vector<std::string> Aliases;
  std::function<SpriteImage()> Render;
};

}  // namespace tools
