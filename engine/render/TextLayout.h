#pragma once
// TextLayout: places parsed rich text in a box: wraps it into lines, aligns the lines, and records where
// every run and every link lands. Pure: it measures through a TextMeasurer, so tests lay out with a fake
// font and the label with SDL_ttf.
//
// Coordinates are layout pixels with the origin at the box's top-left corner and y DOWN (the way text
// is read); the label maps them onto its rectangle.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RichText.h"

namespace engine {

enum class VerticalAlign { Top, Middle, Bottom };
enum class TextOverflow { Overflow, Truncate, ShrinkToFit };

struct FontMetrics {
  float Ascent = 0;   // above the baseline
  float Descent = 0;  // below the baseline, positive
  float LineSkip = 0; // baseline to baseline
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width of _text (UTF-8, no line breaks) in _style.
  virtual float Advance(std::string_view _text, const TextStyle& _style) = 0;
  virtual FontMetrics Metrics(const TextStyle& _style) = 0;
};

struct TextLayoutSettings {
  float Width = 0;
  float Height = 0;
  bool Wrap = true;
  TextAlign Align = TextAlign::Left;
  VerticalAlign Vertical = VerticalAlign::Top;
  float LineSpacing = 1;      // multiplier of the font's line skip
  TextOverflow Overflow = TextOverflow::Overflow;
  float MinSize = 8;          // smallest font size ShrinkToFit may use
};

struct PlacedRun {
  int Line = 0;
  float X = 0;                // left edge
  float Baseline = 0;
  float Top = 0;              // the font's ascent above the baseline
  float Width = 0;
  std::string Text;           // Text runs
  TextStyle Style;
  bool IsSprite = false;
  int SpriteIndex = -1;
  std::string SpriteName;
  float SpriteHeight = 0;     // sprites stand on the descent line and are this tall
};

struct LayoutLine {
  float Top = 0, Baseline = 0, Height = 0;
  float X = 0, Width = 0;     // left edge after alignment; width without trailing spaces
};

struct LinkBox {
  std::string Id;
  Rect Box;                   // x, y = top edge (y down), width, height
};

struct TextLayout {
  std::vector<LayoutLine> Lines;
  std::vector<PlacedRun> Runs;
  std::vector<LinkBox> Links;
  float ContentWidth = 0, ContentHeight = 0;
  float SizeScale = 1;        // below 1 when ShrinkToFit shrank the text
  bool Truncated = false;     // lines were dropped

  static TextLayout Compute(const RichText& _text, const TextLayoutSettings& _settings, TextMeasurer& _measurer);

  // The id of the link under a point in layout space, or "" when there is none.
  std::string LinkAt(Vector2 _point) const;
};

}  // namespace engine
