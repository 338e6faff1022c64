#pragma once
// Factories of the category drawings, one per file in this folder. The registry in CategoryArt.cpp maps
// the catalogue's category names (Romanian, as the game keys them) to these.
#include <memory>

#include "tools/art/CategoryArt.h"

namespace tools {

// Makeup
std::unique_ptr<CategoryArt> MakeEyeColourArt();   // Ochi
std::unique_ptr<CategoryArt> MakeBrowArt();        // Sprancene
std::unique_ptr<CategoryArt> MakeEyeshadowArt();   // Fard
std::unique_ptr<CategoryArt> MakeLashArt();        // Gene
std::unique_ptr<CategoryArt> MakeBlushArt();       // Obraji
std::unique_ptr<CategoryArt> MakeLipstickArt();    // Ruj
std::unique_ptr<CategoryArt> MakeFacePaintArt();   // Pictura
std::unique_ptr<CategoryArt> MakeGlitterArt();     // Sclipici
// Dress-up
std::unique_ptr<CategoryArt> MakeHairArt();        // Coafura
std::unique_ptr<CategoryArt> MakeTopArt();         // Bluza
std::unique_ptr<CategoryArt> MakeSkirtArt();       // Fusta
std::unique_ptr<CategoryArt> MakeTrousersArt();    // Pantaloni
std::unique_ptr<CategoryArt> MakeDressArt();       // Rochie
std::unique_ptr<CategoryArt> MakeNecklaceArt();    // Colier
std::unique_ptr<CategoryArt> MakeJacketArt();      // Jacheta
std::unique_ptr<CategoryArt> MakeBagArt();         // Poseta
std::unique_ptr<CategoryArt> MakeAccessoryArt();   // Accesoriu
std::unique_ptr<CategoryArt> MakeShoeArt();        // Pantofi
// Album
std::unique_ptr<CategoryArt> MakeLightsArt();      // Lights
std::unique_ptr<CategoryArt> MakeFilterArt();      // Filter
enum class StampFamily { Hearts, Stars, Flowers, Animals };
std::unique_ptr<CategoryArt> MakeStampArt(StampFamily _family);  // Inimi, Stele, Flori, Animale

// Shared by the clothing categories: the picture on a category button is the category's own item,
// framed by _view (unit space), drawn with the look of item _index of the Events sheet.
void DrawItemIcon(cairo_t* _cr, const CategoryArt& _art, const UnitBox& _view, int _index, unsigned _salt);

}  // namespace tools
