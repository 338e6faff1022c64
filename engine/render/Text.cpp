/*
 * Shows a rich-text label from two caches, a layout and a texture rendered from it. Setters and
 * Visit only mark the layout dirty; the work waits until Draw, DrawBounds or a query such as
 * PreferredSize calls EnsureLayout or EnsureRaster. A new layout marks the texture dirty, so the
 * texture follows the layout. Layout runs in pixels with y down while the transform uses canvas
 * units with y up, and LayoutToLocal converts between them with the scale of the cached layout.
 */
#include "engine/render/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/DrawContext.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TtfMeasurer.h"

namespace engine {

void Text::SetText(std::string _text) {
  if (_text == text) return;
  text = std::move(_text);
  Invalidate();
}
void Text::SetFont(std::string _font) {
  if (_font == font) return;
  font = std::move(_font);
  Invalidate();
}
void Text::SetFontSize(float _size) {
  if (_size == fontSize) return;
  fontSize = _size;
  Invalidate();
}
void Text::SetAlignment(TextAlign _align) {
  if (_align == alignment) return;
  alignment = _align;
  Invalidate();
}
void Text::SetVerticalAlignment(VerticalAlign _align) {
  if (_align == verticalAlignment) return;
  verticalAlignment = _align;
  Invalidate();
}
void Text::SetWrapping(bool _on) {
  if (_on == wrapping) return;
  wrapping = _on;
  Invalidate();
}
void Text::SetOverflow(TextOverflow _mode) {
  if (_mode == overflow) return;
  overflow = _mode;
  Invalidate();
}
void Text::SetLineSpacing(float _spacing) {
  if (_spacing == lineSpacing) return;
  lineSpacing = _spacing;
  Invalidate();
}
// The new set is not compared with the old one, so each call causes a new layout.
void Text::SetSprites(std::vector<std::shared_ptr<Sprite>> _sprites) {
  sprites = std::move(_sprites);
  Invalidate();
}

bool Text::EnsureLayout() {
  float scale = Screen::CanvasScale();
  Vector2 size = Transform()->GetRect().Size();
  Color rgb{color.r, color.g, color.b, 1};  // the tint's RGB is baked into the runs; alpha is applied when drawing
  // The rectangle and the canvas scale change without passing through a setter here, so they are
  // compared with the values of the last layout. A change of alpha alone does not cause a new one.
  if (!layoutDirty && size == laidSize && scale == laidScale && rgb == laidColor) return false;
  TextStyle base;
  base.Color = rgb;
  base.Size = fontSize * scale;
  RichText rich = RichText::Parse(text, base);
  // Sprite proportions must be known before the layout reserves their width, and the parser has no
  // sprite set, so they are looked up here. A 64 x 32 sprite gets aspect 2.
  for (RichRun& r : rich.Runs) {
    if (r.Type != RichRun::Kind::Sprite) continue;
    PlacedRun probe;
    probe.SpriteIndex = r.SpriteIndex;
    probe.SpriteName = r.SpriteName;
    const Sprite* s = SpriteFor(probe);
    r.SpriteAspect = s && s->Size().y > 0 ? s->Size().x / s->Size().y : 0;  // unknown sprites take no room
  }
  TextLayoutSettings settings;
  settings.Width = size.x * scale;
  settings.Height = size.y * scale;
  settings.Wrap = wrapping;
  settings.Align = alignment;
  settings.Vertical = verticalAlignment;
  settings.LineSpacing = lineSpacing;
  settings.Overflow = overflow;
  settings.MinSize = minFontSize * scale;
  TtfMeasurer measurer(font);
  layout = TextLayout::Compute(rich, settings, measurer);
  laidSize = size;
  laidScale = scale;
  laidColor = rgb;
  layoutDirty = false;
  rasterDirty = true;
  ++layouts;
  return true;
}

void Text::EnsureRaster() {
  // Comes before the test because it may set rasterDirty, for example after a resize.
  EnsureLayout();
  if (!rasterDirty) return;
  TtfMeasurer fonts(font);
  raster = TextRasterizer::Rasterize(layout, fonts);
  rasterDirty = false;
  ++renders;
}

const TextLayout& Text::Layout() {
  EnsureLayout();
  return layout;
}

Vector2 Text::PreferredSize() {
  EnsureLayout();
  float scale = laidScale > 0 ? laidScale : 1;
  return {layout.ContentWidth / scale, layout.ContentHeight / scale};
}

// An index takes precedence over the name: one outside the set gives nullptr without trying the
// name. An entry of the set may itself be null.
const Sprite* Text::SpriteFor(const PlacedRun& _run) const {
  if (_run.SpriteIndex >= 0) {
    if (size_t(_run.SpriteIndex) < sprites.size()) return sprites[size_t(_run.SpriteIndex)].get();
    return nullptr;
  }
  for (const auto& s : sprites)
    if (s && s->Name() == _run.SpriteName) return s.get();
  return nullptr;
}

Vector2 Text::LayoutToLocal(float _x, float _y) const {
  Rect r = Transform()->GetRect();
  // The cached positions were made with laidScale, so it is used rather than the current scale. At
  // scale 2 the point (30, 10) lies 15 units right of the left edge and 5 below the top.
  float scale = laidScale > 0 ? laidScale : 1;
  return {r.x + _x / scale, r.YMax() - _y / scale};
}

std::string Text::FindLink(Vector2 _screen) {
  EnsureLayout();
  if (layout.Links.empty()) return "";
  Vector2 local = Transform()->ScreenToLocal(_screen);
  Rect r = Transform()->GetRect();
  // The inverse of LayoutToLocal: canvas units from the top-left corner, y turned down, times the
  // scale.
  return layout.LinkAt({(local.x - r.x) * laidScale, (r.YMax() - local.y) * laidScale});
}

void Text::Draw(DrawContext& _ctx) {
  // A label that would not show returns before any layout or rendering is done.
  if (text.empty() || color.a * _ctx.Alpha <= 0) return;
  EnsureRaster();
  const Affine2& world = Transform()->LocalToWorldMatrix();
  // The rendered text already holds its colours, so only alpha goes into the tint; for the same
  // reason the label's colour does not tint inline sprites.
  SDL_Color tint = _ctx.VertexColor({1, 1, 1, color.a});
  if (raster.Pixels) {
    if (SDL_Texture* tex = _ctx.Textures->Get(raster.Pixels)) {
      float w = float(raster.Pixels->Width()), h = float(raster.Pixels->Height());
      Vector2 topLeft = LayoutToLocal(raster.X, raster.Y), bottomRight = LayoutToLocal(raster.X + w, raster.Y + h);
      // The lower edge has the smaller local y, so it becomes the rectangle's origin.
      Rect local{topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
      _ctx.AddRect(world, local, tex, {0, 0, 1, 1}, tint, BlendKind::Alpha, true);
    }
  }
  for (const PlacedRun& r : layout.Runs) {
    if (!r.IsSprite) continue;
    const Sprite* s = SpriteFor(r);
    if (!s) continue;
    SDL_Texture* tex = _ctx.Textures->GetCombined(s->GetTexture(), s->AlphaTexture());
    if (!tex) continue;
    Vector2 topLeft = LayoutToLocal(r.X, r.Top), bottomRight = LayoutToLocal(r.X + r.Width, r.Top + r.SpriteHeight);
    Rect local{topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
    _ctx.AddRect(world, local, tex, s->UvRect(), tint);
  }
}

Graphic::Bounds Text::DrawBounds() {
  Rect box = Transform()->GetRect();
  if (text.empty()) return {box};
  EnsureRaster();
  // Only ever widens the box. Taking the minimum and maximum of both corners means they need no
  // ordering after the y flip.
  auto grow = [&box](Vector2 _a, Vector2 _b) {
    float x0 = std::min({box.x, _a.x, _b.x}), y0 = std::min({box.y, _a.y, _b.y});
    float x1 = std::max({box.XMax(), _a.x, _b.x}), y1 = std::max({box.YMax(), _a.y, _b.y});
    box = {x0, y0, x1 - x0, y1 - y0};
  };
  if (raster.Pixels)
    grow(LayoutToLocal(raster.X, raster.Y),
         LayoutToLocal(raster.X + float(raster.Pixels->Width()), raster.Y + float(raster.Pixels->Height())));
  for (const PlacedRun& r : layout.Runs)
    if (r.IsSprite) grow(LayoutToLocal(r.X, r.Top), LayoutToLocal(r.X + r.Width, r.Top + r.SpriteHeight));
  return {box};
}

void Text::Awake() {
  if (!font.empty() && !AuthoredAt().empty()) {
    // Looked up now, while the line that reports a missing font can still name the file that asked.
    LogContext at(AuthoredSuffix());
    FontLibrary::Resolve(font, false, false);
  }
  // Sprites set from code before this point win over the authored names.
  if (!sprites.empty() || spriteNames.empty()) return;
  for (const std::string& name : spriteNames) {
    auto s = RenderAssets::ResolveSprite(SpriteRef::Parse(name));
    if (!s) Log::Error("<color=\"cyan\">" + name + "</color> not found" + AuthoredSuffix());
    sprites.push_back(std::move(s));  // keep the indices of the authored list
  }
  Invalidate();
}

void Text::Visit(FieldVisitor& _v) {
  Graphic::Visit(_v);
  _v.Field("text", text);
  _v.Field("font", font);
  _v.Field("fontSize", fontSize);
  _v.Field("alignment", alignment);
  _v.Field("verticalAlignment", verticalAlignment);
  _v.Field("wrapping", wrapping);
  _v.Field("overflow", overflow);
  _v.Field("lineSpacing", lineSpacing);
  _v.Field("minFontSize", minFontSize);
  _v.Field("sprites", spriteNames);
  // A visitor can write the fields directly, past the setters, so the layout is marked dirty in
  // any case.
  Invalidate();
}

}  // namespace engine
