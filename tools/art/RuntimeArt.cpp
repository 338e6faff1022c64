// The "Runtime" sheets: everything the game puts on images at run time outside the item atlases.
#include <cmath>

#include "tools/art/CategoryArt.h"
#include "tools/art/FixedArt.h"
#include "tools/art/Motifs.h"
#include "tools/art/Paint.h"
#include "tools/art/Path.h"
#include "tools/art/Render.h"
#include "tools/art/Text.h"
#include "tools/art/Theme.h"
#include "tools/art/UiKit.h"
#include "tools/common/LevelData.h"

namespace tools {

namespace {

constexpr double PI = 3.14159265358979;

// Every colour literal here goes through Rgb::Hex, which reads the digits from index 1, so the
// leading # has to be present.
Rgb H(const char* _h) { return Rgb::Hex(_h); }

// One routine draws both mode buttons: _events picks the colours, the motifs and the label. The
// label's centre moves from x 320 to 390 for "Looks", because the portrait fills the left side of
// that card.
void ModeButton(cairo_t* _cr, bool _events) {
  double w = MODE_BUTTON_W, h = MODE_BUTTON_H;
  Rgb top = _events ? H("#B794FF") : H("#FF9CCB"), bottom = _events ? H("#7B4FE0") : H("#FF5FA2");
  ui::Card(_cr, 8, 8, w - 16, h - 16, 60, top, bottom, 10);
  if (_events) {
    // A party of occasions: balloon, crown, snowflake, guitar-bolt, sun.
    DrawMotif(_cr, Motif::Balloon, 120, 150, 130, H("#FF6FAE"));
    DrawMotif(_cr, Motif::Crown, 520, 120, 110, H("#FFD54F"));
    DrawMotif(_cr, Motif::Sun, 110, 300, 90, H("#FFD43B"));
    DrawMotif(_cr, Motif::Snowflake, 540, 260, 80, H("#FFFFFF"));
    DrawMotif(_cr, Motif::Bolt, 470, 320, 70, H("#FFE066"));
    DrawMotif(_cr, Motif::Flower, 200, 330, 60, H("#FF8A65"));
  } else {
    ui::Portrait(_cr, 150, 190, 230, 4);
    DrawMotif(_cr, Motif::Heart, 540, 110, 70, H("#FFFFFF"));
    DrawMotif(_cr, Motif::Star, 560, 300, 60, H("#FFE066"));
    DrawGlint(_cr, 470, 70, 40, H("#FFFFFF"));
  }
  text::Draw(_cr, _events ? "Events" : "Looks", _events ? 320 : 390, h * 0.5, 120, H("#FFFFFF"), bottom.Outline(), 9);
}

// Any mode other than "Events" takes its theme from LooksTheme. The theme must hold at least one
// motif and two palettes, since m[0] and Palettes[1] are read without wrapping.
void LevelButton(cairo_t* _cr, const std::string& _mode, int _level, bool _on) {
  const Theme& t = _mode == "Events" ? EventTheme(_level) : LooksTheme(_level);
  double w = LEVEL_BUTTON_W, h = LEVEL_BUTTON_H;
  Rgb top = t.SkyTop, bottom = t.SkyBottom;
  ui::Card(_cr, 6, 6, w - 12, h - 12, 44, top, bottom, 8);
  // The theme in three motifs, largest in the middle.
  cairo_save(_cr);
  // The motifs reach past the card's face, so they are clipped to a rectangle inset from it. The
  // save and restore around this end the clip before the badge, veil and padlock are drawn.
  path::RoundRect(_cr, 14, 14, w - 28, h - 36, 36);
  cairo_clip(_cr);
  const auto& m = t.Motifs;
  DrawMotif(_cr, m[0], w * 0.5, h * 0.44, 170, t.Palettes[0].Main);
  // Indices wrap so that short lists still fill three places: two motifs give 0, 1, 0, and one
  // motif is drawn three times. With two palettes the third motif goes back to palette 0.
  DrawMotif(_cr, m[size_t(1 % m.size())], w * 0.2, h * 0.3, 90, t.Palettes[1].Main);
  DrawMotif(_cr, m[size_t(2 % m.size())], w * 0.82, h * 0.62, 100, t.Palettes[2 % t.Palettes.size()].Main);
  cairo_restore(_cr);
  // The level number in a badge.
  ui::Plate(_cr, 70, h - 74, 48, H("#FFFFFF"), H("#FFE3F1"), 5);
  // The outline width of 0 makes text::Draw skip its stroke, so the white outline colour passed
  // here has no effect.
  text::Draw(_cr, std::to_string(_level), 70, h - 78, 58, H("#6A3FC8"), H("#FFFFFF"), 0);
  // The veil has to come after the card, motifs and badge to dim them all, and before the padlock,
  // which stays at full strength.
  if (!_on) {
    // Locked: washed out under a veil, with a padlock.
    path::RoundRect(_cr, 6, 6, w - 12, h - 20, 44);
    SetColor(_cr, Rgb{0.55, 0.55, 0.62, 0.62});
    cairo_fill(_cr);
    ui::Padlock(_cr, w * 0.5, h * 0.45, 150);
  }
}

// _scene matters only when _on is set; an unselected button is white to pale lilac in every scene.
// Scenes other than Makeup and Dressup share the teal pair.
void CategoryButton(cairo_t* _cr, const CategoryArt& _art, const std::string& _scene, bool _on) {
  double s = CATEGORY_BUTTON, c = s / 2;
  Rgb top = H("#FFFFFF"), bottom = H("#EDE7FF");
  if (_on) {
    if (_scene == "Makeup") top = H("#FFB3D6"), bottom = H("#FF6FAE");
    else if (_scene == "Dressup") top = H("#C9B3FF"), bottom = H("#8E63F0");
    else top = H("#9FF0E6"), bottom = H("#2FBFB0");
  }
  if (_on) {
    // A soft glow round the chosen category.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, c * 0.7, c, c, c);
    // The glow is pale yellow at alpha 0.8 up to 0.7 of the half-size and fades to nothing at the
    // picture's edge. The plate is drawn over its middle afterwards, which leaves it visible as a
    // rim.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.7, 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.7, 0);
    cairo_set_source(_cr, g);
    cairo_paint(_cr);
    cairo_pattern_destroy(g);
  }
  ui::Plate(_cr, c, c - 2, c - 10, top, bottom, 6);
  cairo_save(_cr);
  path::Circle(_cr, c, c - 4, c - 20);
  cairo_clip(_cr);
  // Moves the origin so that the icon's point (50, 50) lands on (c, c - 4), the centre of the clip
  // circle. Icons are therefore drawn as if in a 100 x 100 box.
  cairo_translate(_cr, c - 50, c - 54);
  _art.DrawIcon(_cr);
  cairo_restore(_cr);
}

// Any type other than "Positive" or "Negative" gets the white fill and violet rim, which is how
// "Neutral" is drawn.
void Balloon(cairo_t* _cr, const std::string& _type) {
  double w = BALLOON_W, h = BALLOON_H;
  Rgb fill = _type == "Positive" ? H("#E6FFF4") : _type == "Negative" ? H("#FFF1E6") : H("#FFFFFF");
  Rgb rim = _type == "Positive" ? H("#3CC98A") : _type == "Negative" ? H("#FF9F5A") : H("#9B7BFF");
  auto shape = [&](cairo_t* cr) {
    path::RoundRect(cr, 12, 12, w - 24, h - 70, 60);
    // The tail starts at h - 64 while the body ends at h - 58, so the two overlap by 6 pixels and
    // leave no gap.
    path::Polygon(cr, {{120, h - 64}, {90, h - 14}, {190, h - 64}});
  };
  Look look = Look::Of(fill).Line(7);
  look.OutlineColor = rim;
  look.ShadeY = -10;
  look.ShadeX = 0;
  look.ShadeAlpha = 0.25;
  Paint(_cr, shape, look);
}

// Traces a lemniscate, the figure-eight curve, centred in the picture. At 120 x 72, a is 43.2: t =
// 0 gives the right tip (43.2, 0), a quarter turn gives the crossing at the centre, and a half
// turn gives the left tip.
void InfiniteSign(cairo_t* _cr, double _w, double _h) {
  cairo_save(_cr);
  cairo_translate(_cr, _w / 2, _h / 2);
  cairo_new_path(_cr);
  double a = _w * 0.36, b = _h * 0.34;
  for (int i = 0; i <= 120; ++i) {
    double t = 2 * PI * i / 120;
    double d = 1 + std::sin(t) * std::sin(t);
    double x = a * std::cos(t) / d, y = b * 1.6 * std::sin(t) * std::cos(t) / d;
    if (i == 0) cairo_move_to(_cr, x, y);
    else cairo_line_to(_cr, x, y);
  }
  cairo_close_path(_cr);
  ui::GlyphStroke(_cr, _h * 0.3);
  SetColor(_cr, H("#E89B0C"));
  // Keeps the path so the same curve can be stroked again in yellow with a smaller value, 0.18 of
  // the height against 0.3. The darker first pass remains as an edge.
  cairo_stroke_preserve(_cr);
  ui::GlyphStroke(_cr, _h * 0.18);
  SetColor(_cr, H("#FFD43B"));
  cairo_stroke(_cr);
  cairo_restore(_cr);
}

}  // namespace

// Nothing is drawn here: each job holds a closure that draws when Render is called. The closures
// capture by value, including the loop's referenced entries, so they stay valid after this
// function returns and the input vectors are gone.
std::vector<SpriteJob> RuntimeJobs(const std::vector<LevelButtonArt>& _levels, const std::vector<CategoryButtonArt>& _buttons) {
  std::vector<SpriteJob> jobs;
  for (bool events : {false, true}) {
    std::string name = events ? "Events" : "Looks";
    jobs.push_back({name, {}, [=] { return RenderPicture(name, MODE_BUTTON_W, MODE_BUTTON_H, [=](cairo_t* cr) { ModeButton(cr, events); }); }});
  }
  for (auto& l : _levels) {
    for (bool on : {true, false}) {
      std::string name = on ? l.On : l.Off;
      jobs.push_back({name, {}, [=] {
        return RenderPicture(name, LEVEL_BUTTON_W, LEVEL_BUTTON_H, [=](cairo_t* cr) { LevelButton(cr, l.Mode, l.Level, on); });
      }});
    }
  }
  for (auto& b : _buttons) {
    // Names must not be empty: the first entry names the sprite and the rest become aliases. A
    // single name gives an empty alias list.
    std::vector<std::string> aliases(b.Names.begin() + 1, b.Names.end());
    jobs.push_back({b.Names[0], aliases, [=] {
      auto sprite = RenderPicture(b.Names[0], CATEGORY_BUTTON, CATEGORY_BUTTON, [=](cairo_t* cr) {
        // The lookup runs only when the job is rendered, and its result is dereferenced at once,
        // so b.Category must be one that FindCategoryArt knows.
        CategoryButton(cr, *FindCategoryArt(b.Category), b.Scene, b.IsOn);
      });
      sprite.Aliases = aliases;
      return sprite;
    }});
  }
  for (const char* type : {"Neutral", "Positive", "Negative"}) {
    std::string name = type;
    jobs.push_back({name, {}, [=] { return RenderPicture(name, BALLOON_W, BALLOON_H, [=](cairo_t* cr) { Balloon(cr, name); }); }});
  }
  for (bool positive : {true, false}) {
    for (int k = 1; k <= 5; ++k) {
      std::string name = std::string(positive ? "Positive" : "Negative") + std::to_string(k);
      jobs.push_back({name, {}, [=] {
        // Dividing by 2.0 keeps the half pixel if the size is odd. The radius stops 6 pixels short
        // of the picture's edge.
        return RenderPicture(name, EMOTICON, EMOTICON, [=](cairo_t* cr) { ui::Emoticon(cr, EMOTICON / 2.0, EMOTICON / 2.0, EMOTICON / 2.0 - 6, positive, k); });
      }});
    }
  }
  for (int k = 0; k < 2; ++k) {
    std::string name = "Text Sprite " + std::to_string(k);
    jobs.push_back({name, {}, [=] {
      return RenderPicture(name, TEXT_SPRITE, TEXT_SPRITE, [=](cairo_t* cr) { ui::Coin(cr, TEXT_SPRITE / 2.0, TEXT_SPRITE / 2.0 - 1, TEXT_SPRITE / 2.0 - 4, k == 1); });
    }});
  }
  // The sign scales itself from the size it is given, so 120 x 72 must be the same in both calls
  // for it to stay centred.
  jobs.push_back({"Infinite", {}, [] { return RenderPicture("Infinite", 120, 72, [](cairo_t* cr) { InfiniteSign(cr, 120, 72); }); }});
  return jobs;
}

std::vector<SpriteJob> DefaultJobs(const std::vector<DefaultArt>& _defaults, const std::vector<int>& _levels) {
  std::vector<SpriteJob> jobs;
  for (int level : _levels) {
    std::string name = BodySprite(level);
    std::vector<std::string> aliases;
    // Only the body of level 1 carries the extra name. The list goes both on the job and, once
    // rendered, on the image itself.
    if (level == 1) aliases.push_back(FIRST_BODY_ALIAS);
    jobs.push_back({name, aliases, [=] {
      SpriteImage body = RenderBody(name, level);
      body.Aliases = aliases;
      return body;
    }});
  }
  for (auto& d : _defaults) {
    jobs.push_back({d.Name, {}, [=] { return RenderDefault(d.Category, *FindCategoryArt(d.Category), d.Name); }});
  }
  return jobs;
}

}  // namespace tools
