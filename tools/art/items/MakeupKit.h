#pragma once
// Pieces shared by the makeup drawings: the eye region boxes and small helpers for soft colour.
#include <cairo.h>

#include "tools/art/Body.h"
#include "tools/art/CategoryArt.h"
#include "tools/art/Paint.h"

namespace tools::makeup {

// Both eyes with room for lashes and shadow.
constexpr UnitBox EYES_REGION{270, 180, 260, 170};
// A close-up of one eye (the viewer's left) for thumbnails.
constexpr UnitBox EYE_VIEW{282, 220, 130, 130};
constexpr UnitBox FACE_VIEW{250, 150, 300, 300};
constexpr UnitBox MOUTH_VIEW{340, 320, 120, 120};

// A radial spot of colour fading to nothing (blush, soft glows).
void SoftSpot(cairo_t* _cr, double _cx, double _cy, double _rx, double _ry, const Rgb& _color, double _alpha);
// Where the eyeshadow sits on the lid of one eye: from the lash line up to the crease.
void LidPath(cairo_t* _cr, int _side, double _height);
// A product picture on a category button: a rounded card behind.
void IconCard(cairo_t* _cr, const Rgb& _color);

}  // namespace tools::makeup
