#pragma once
// Text: the rich-text label. Its text may carry the tags RichText understands (colours, alignment,
// links, bold, italic, sizes, breaks and inline sprites from the label's sprite set).
//
// The label is laid out in screen pixels (font size x canvas scale) so it is crisp, and rendered into one
// texture that is kept until something that shows changes: the text, font, size, colour (RGB), the
// rectangle's size, the layout settings or the sprite set. Alpha, from the colour or canvas groups, and
// placement are applied when drawing, so fades and moves never re-render.
//
// Scene files: <Text text="Hello" font="Andika" fontSize="48" color="#FFFFFFFF" alignment="Center"
// verticalAlignment="Middle" wrapping="true" overflow="ShrinkToFit" minFontSize="20" lineSpacing="1">
//   <sprites><entry value="Runtime0/Coin"/></sprites></Text>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphic.h"
#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

template <>
struct EnumNames<TextAlign> {
  static constexpr const char* Names[] = {"Left", "Center", "Right"};
};
template <>
struct EnumNames<VerticalAlign> {
  static constexpr const char* Names[] = {"Top", "Middle", "Bottom"};
};
template <>
struct EnumNames<TextOverflow> {
  static constexpr const char* Names[] = {"Overflow", "Truncate", "ShrinkToFit"};
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = true; }

  const std::string& GetText() const { return text; }
  void SetText(std::string _text);
  const std::string& Font() const { return font; }
  void SetFont(std::string _font);
  float FontSize() const { return fontSize; }
  void SetFontSize(float _size);
  TextAlign Alignment() const { return alignment; }
  void SetAlignment(TextAlign _align);
  VerticalAlign VerticalAlignment() const { return verticalAlignment; }
  void SetVerticalAlignment(VerticalAlign _align);
  bool Wrapping() const { return wrapping; }
  void SetWrapping(bool _on);
  TextOverflow Overflow() const { return overflow; }
  void SetOverflow(TextOverflow _mode);
  float LineSpacing() const { return lineSpacing; }
  void SetLineSpacing(float _spacing);

  // The sprites <sprite index=N> and <sprite name="x"> pick from.
  const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return sprites; }
  void SetSprites(std::vector<std::shared_ptr<Sprite>> _sprites);

  // The id of the link under a screen point (pixels, y up), or "" when there is none.
  std::string FindLink(Vector2 _screen);
  // The current layout (computed if anything changed), in layout pixels.
  const TextLayout& Layout();
  // Size of the laid-out text in canvas units.
  Vector2 PreferredSize();

  // How many times this label was laid out and rendered into a texture (tests check nothing redoes work).
  int LayoutCount() const { return layouts; }
  int RenderCount() const { return renders; }

  void Draw(DrawContext& _ctx) override;
  // The rectangle, and wherever the text or its sprites reach beyond it.
  Bounds DrawBounds() override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void Awake() override;

 private:
  // Every change to what the label shows ends here: it is laid out again and the frame draws it.
  void Invalidate() {
    layoutDirty = true;
    SetDirty();
  }
  bool EnsureLayout();  // true when the layout was redone
  void EnsureRaster();
  const Sprite* SpriteFor(const PlacedRun& _run) const;
  // Layout space (pixels, y down from the rectangle's top-left) to local space.
  Vector2 LayoutToLocal(float _x, float _y) const;

  std::string text;
  std::string font;  // "" is the default family
  float fontSize = 36;
  TextAlign alignment = TextAlign::Left;
  VerticalAlign verticalAlignment = VerticalAlign::Top;
  bool wrapping = true;
  TextOverflow overflow = TextOverflow::Overflow;
  float lineSpacing = 1;
  float minFontSize = 10;
  std::vector<std::string> spriteNames;  // as authored
  std::vector<std::shared_ptr<Sprite>> sprites;

  // What the cached layout and texture were made from.
  bool layoutDirty = true;
  bool rasterDirty = true;
  Vector2 laidSize{-1, -1};
  float laidScale = 0;
  Color laidColor{-1, -1, -1, -1};
  TextLayout layout;
  TextRaster raster;
  int layouts = 0;
  int renders = 0;
};

}  // namespace engine
