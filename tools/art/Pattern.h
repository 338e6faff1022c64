#pragma once
// Surface patterns for fabric and accessories. A pattern paints over the whole clip region (the caller
// clips to the garment), in unit space, so the same pattern has the same scale on every item.
#include <cairo.h>

#include <functional>

#include "tools/art/Rgb.h"

namespace tools {

enum class PatternKind {
  Plain, Dots, BigDots, Stripes, Diagonal, Gingham, Flowers, Stars, Hearts, Studs, Waves, Scales, Plaid,
  Snowflakes, Sparkles, Leaves, Zigzag, Rainbow, Confetti, Leopard, Notes, Bolts, Shells, Knit, Checker
};

struct Pattern {
  PatternKind Kind = PatternKind::Plain;
  Rgb Ink;     // colour of the motifs
  Rgb Second;  // second colour, where the pattern has one
  double Scale = 1;

  void Draw(cairo_t* _cr) const;
  // As a Look pattern callback.
  std::function<void(cairo_t*)> Fn() const {
    Pattern copy = *this;
    if (Kind == PatternKind::Plain) return {};
    return [copy](cairo_t* cr) { copy.Draw(cr); };
  }
};

}  // namespace tools
