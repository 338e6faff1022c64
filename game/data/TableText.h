#pragma once
#include <string>

namespace game {

// One authored table as the managers receive it: the text asset's name (for error messages) and text.
struct TableText {
  std::string Name;
  std::string Text;
};

}  // namespace game
