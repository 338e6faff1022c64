#pragma once
// The character drawn with a set of chosen items, in the order the game stacks its layers. The contact
// sheets use it; tools/README.md gives the same order for the scenes.
#include <cairo.h>

#include <map>
#include <string>
#include <vector>

namespace tools {

// Bottom to top. Categories with a default look show it when nothing is chosen.
const std::vector<std::string>& LayerOrder();

struct Outfit {
  int SheetLevel = 0;                  // 0 for Events, else the Looks level
  int Model = 1;                       // who wears it (tools/art/Body.h): the level's model
  std::map<std::string, int> Chosen;   // category -> item index (absent or 0: default / nothing)
};

// Draws the whole character in unit space (800 x 1500).
void DrawOutfit(cairo_t* _cr, const Outfit& _outfit);

}  // namespace tools
