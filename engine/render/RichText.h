#pragma once
// RichText: a label's text with its tags parsed into runs of one style each.
//
// Tags understood (names are case-insensitive; values may be bare, "double" or 'single' quoted):
//   <color=cyan> <color="#FF8800"> <#FF8800> ... </color>   names: see NamedColor; hex #RGB #RGBA #RRGGBB #RRGGBBAA
//   <align=left|center|right> ... </align>                  the alignment of the lines that start inside
//   <link="id"> or <link=id> ... </link>                    a tappable range (see TextLayout links)
//   <b> </b> <i> </i>                                        bold, italic
//   <size=40> <size=150%> <size=+8> <size=-8> ... </size>   absolute, percentage or relative font size
//   <br> and "\n"                                            line break
//   <sprite index="0"> <sprite index=1> <sprite=1> <sprite name="x">   an inline sprite of the label's set
// Anything else in angle brackets (unknown names, bad values, a "<" with no ">") is shown as text. A
// closing tag with nothing open is dropped.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  engine::Color Color = engine::Color::White();
  float Size = 36;
  bool Bold = false;
  bool Italic = false;
  int Link = -1;  // index into RichText::Links, -1 outside links
  bool operator==(const TextStyle&) const = default;
};

struct RichRun {
  enum class Kind { Text, Sprite, LineBreak };
  Kind Type = Kind::Text;
  std::string Text;  // UTF-8, Text runs only
  TextStyle Style;
  std::optional<TextAlign> Align;  // from an enclosing <align>, else the label's own
  int SpriteIndex = -1;            // Sprite runs: by index ...
  std::string SpriteName;          // ... or by name
  float SpriteAspect = 1;          // width / height, filled in by whoever knows the sprite set
};

struct RichText {
  std::vector<RichRun> Runs;
  std::vector<std::string> Links;  // link ids in order of appearance

  static RichText Parse(std::string_view _text, const TextStyle& _base);
  // The text with every understood tag removed and breaks as "\n" (sprites vanish).
  std::string PlainText() const;

  // A colour name (cyan, orange, ...) or hex form; nullopt when it is neither.
  static std::optional<Color> ParseColor(std::string_view _value);
};

}  // namespace engine
