#pragma once
// ZoomType: the framings of the character view, which an item catalogue entry names for its category
// (None, Body, Head, Legs, Feet, HandRight, HandLeft). The enumeration and its value names for authored
// fields are shared with the rest of the game in game/core/GameTypes.h; the styling code and the zoom
// view include it from here.
#include "game/core/GameTypes.h"
