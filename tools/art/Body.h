#pragma once
// The character's body: one pose, in unit space (800 x 1500, y down, symmetric about x = 400). Every item
// is drawn against these points, which is what makes all layers fit the same body. The canvas anchor
// (400, 750) is where the game's layers meet (see tools/README.md).
//
// The cast: each level number (1..6, in either mode) has its own model, light to deep skin, with her own
// face. Only what no item covers changes between models (the skin, the lower face, the nose, cheeks,
// freckles, the natural lip colour); the pose and every landmark below stay, so each item fits all six.
#include <cairo.h>

#include "tools/art/Path.h"
#include "tools/art/Rgb.h"

namespace tools::body {

constexpr double CANVAS_W = 800, CANVAS_H = 1500;
constexpr double AXIS = 400;
constexpr Pt ANCHOR{400, 750};

extern const Rgb EYE_WHITE, LID_LINE;

// Landmarks. "L" is the viewer's left, which is the character's right hand side; "R" mirrors it.
constexpr Pt EYE_L{346, 292}, EYE_R{454, 292};
constexpr double EYE_RX = 38, EYE_RY = 42;
constexpr Pt BROW_L{343, 228}, BROW_R{457, 228};
constexpr Pt MOUTH{400, 384};
constexpr Pt CHEEK_L{312, 352}, CHEEK_R{488, 352};
constexpr Pt NOSE{400, 336};
constexpr Pt HAND_L{232, 905}, HAND_R{568, 905};
constexpr double SHOULDER_Y = 495, WAIST_Y = 705, HIP_Y = 800, KNEE_Y = 1110, ANKLE_Y = 1385, SOLE_Y = 1440;
constexpr double NECK_Y = 470;

// Mirror of a viewer-left x about the body's axis.
constexpr double Mx(double _x) { return 2 * AXIS - _x; }
constexpr Pt M(Pt _p) { return {Mx(_p.x), _p.y}; }

// ---- The cast

enum class FaceShape { Round, Heart, Oval, Full, Soft, Apple };
enum class NoseShape { Button, Line, Hook, Wide, Round, Snub };

struct Model {
  int Number = 1;  // the level whose model she is
  Rgb Skin;
  Rgb Lip;         // the natural colour of her lips
  Rgb Cheek;       // the natural flush of her cheeks
  double Flush = 0.35;
  FaceShape Face = FaceShape::Round;
  NoseShape Nose = NoseShape::Button;
  bool Freckles = false;
  bool Dimples = false;
};

constexpr int MODEL_COUNT = 6;
// The model of level _level (1..6; other numbers wrap round the cast).
const Model& ModelOf(int _level);

// ---- Paths

// The head common to the whole cast (the lower face is her own, FacePath); hair is cut to this one.
void HeadPath(cairo_t* _cr);
void FacePath(cairo_t* _cr, const Model& _model);
void NeckPath(cairo_t* _cr);
void TorsoPath(cairo_t* _cr);
void ArmPath(cairo_t* _cr, int _side);   // _side -1 viewer left, +1 viewer right
void LegPath(cairo_t* _cr, int _side);
void FootPath(cairo_t* _cr, int _side);
void HandPath(cairo_t* _cr, int _side);
void EyePath(cairo_t* _cr, int _side);   // the eye opening
// The smile: the opening of the mouth (teeth and tongue inside), and the lips round it, which lipstick
// covers exactly (filled with the even-odd rule: the outer edge of both lips, then the opening).
void MouthOpeningPath(cairo_t* _cr);
void LipsOuterPath(cairo_t* _cr);
void LipsPath(cairo_t* _cr);
// Removes, from what is drawn so far in the current group, everything of the body that hair falling
// behind it must not cover: head, neck, shoulders and upper arms. _grow widens the cut (units).
void CutBackHairMask(cairo_t* _cr, double _grow = 10);

// Spines of the limbs, for sleeves and trouser legs that follow them.
std::vector<Pt> ArmSpine(int _side);
std::vector<double> ArmWidths();
std::vector<Pt> LegSpine(int _side);
std::vector<double> LegWidths();

// Half-width of the torso at a height (from the torso outline), for garments that hug it.
double TorsoHalfWidth(double _y);

// ---- Drawing

void DrawBase(cairo_t* _cr, const Model& _model);      // the whole character without hair, eye colour or brows
void DrawHeadOnly(cairo_t* _cr, const Model& _model);  // head and neck with the face (for face thumbnails)
void DrawLidLine(cairo_t* _cr, int _side, double _width = 7);
void DrawEyeWhites(cairo_t* _cr);

}  // namespace tools::body
