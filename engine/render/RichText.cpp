/*
 * Turns marked-up text into a flat list of runs: styled text, line breaks and inline sprites. The
 * parser walks the input once; each well-formed tag changes the open state (stacks for colour,
 * size and alignment, counters for bold and italic, one current link), and each run gets a
 * snapshot of that state when it starts. A tag that cannot be parsed or applied changes nothing
 * and appears as literal text, so malformed markup never fails the whole parse.
 */
#include "engine/render/RichText.h"

// Sections: small text helpers; colour values; tag parsing; the parser proper.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

// --- small text helpers ---

std::string Lower(std::string_view _s) {
  // The cast matters: bytes of UTF-8 text can be negative as char, and tolower is undefined for
  // those.
  std::string out(_s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view _s) {
  while (!_s.empty() && std::isspace(static_cast<unsigned char>(_s.front()))) _s.remove_prefix(1);
  while (!_s.empty() && std::isspace(static_cast<unsigned char>(_s.back()))) _s.remove_suffix(1);
  return _s;
}

std::string_view Unquote(std::string_view _s) {
  _s = Trim(_s);
  // Strips one matching pair only. The length check keeps a lone quote from counting as both ends,
  // and spaces inside the quotes survive.
  if (_s.size() >= 2 && (_s.front() == '"' || _s.front() == '\'') && _s.back() == _s.front())
    return _s.substr(1, _s.size() - 2);
  return _s;
}

bool ParseInt(std::string_view _s, int& _out) {
  auto r = std::from_chars(_s.data(), _s.data() + _s.size(), _out);
  // The whole string must be a number, so "12px" fails even though its start converts.
  return r.ec == std::errc() && r.ptr == _s.data() + _s.size() && !_s.empty();
}

bool ParseFloat(std::string_view _s, float& _out) {
  if (_s.empty()) return false;
  // strtof needs a terminated string, which a view into the middle of the markup is not.
  std::string tmp(_s);
  char* end = nullptr;
  _out = std::strtof(tmp.c_str(), &end);
  return end == tmp.c_str() + tmp.size();
}

// --- colour values ---

int Hex(char _c) {
  if (_c >= '0' && _c <= '9') return _c - '0';
  if (_c >= 'a' && _c <= 'f') return _c - 'a' + 10;
  if (_c >= 'A' && _c <= 'F') return _c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHex(std::string_view _hex) {
  size_t n = _hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  // Alpha stays 1 for the three and six digit forms.
  float c[4] = {1, 1, 1, 1};
  bool shortForm = n <= 4;
  size_t channels = shortForm ? n : n / 2;
  for (size_t i = 0; i < channels; ++i) {
    int hi = Hex(_hex[shortForm ? i : 2 * i]), lo = Hex(_hex[shortForm ? i : 2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    // A short digit stands for itself doubled, and times 17 does that: "8" gives 136, the same as
    // "88" (8 * 16 + 8).
    c[i] = float(shortForm ? hi * 17 : hi * 16 + lo) / 255.f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

struct NamedColor {
  const char* Name;
  Color Value;
};

constexpr NamedColor NAMED_COLORS[] = {
    {"black", {0, 0, 0}},           {"white", {1, 1, 1}},
    {"red", {1, 0, 0}},             {"green", {0, 0.5f, 0}},
    {"lime", {0, 1, 0}},            {"blue", {0, 0, 1}},
    {"yellow", {1, 0.92f, 0.016f}}, {"cyan", {0, 1, 1}},
    {"magenta", {1, 0, 1}},         {"orange", {1, 0.5f, 0}},
    {"purple", {0.63f, 0.13f, 0.94f}}, {"pink", {1, 0.75f, 0.8f}},
    {"grey", {0.5f, 0.5f, 0.5f}},   {"gray", {0.5f, 0.5f, 0.5f}},
    {"brown", {0.65f, 0.16f, 0.16f}},
};

// --- tag parsing ---

struct Tag {
  std::string Name;   // lower case, without "/"
  bool Closing = false;
  std::string Value;  // after "=", unquoted
  bool HasValue = false;
  std::vector<std::pair<std::string, std::string>> Attributes;  // further name=value pairs
};

// Splits "name=value attr=value ..." honouring quotes. Fails on an unterminated quote.
bool SplitAttributes(std::string_view _s, std::vector<std::pair<std::string, std::string>>& _out) {
  size_t i = 0;
  while (i < _s.size()) {
    while (i < _s.size() && std::isspace(static_cast<unsigned char>(_s[i]))) ++i;
    if (i >= _s.size()) break;
    size_t start = i;
    while (i < _s.size() && _s[i] != '=' && !std::isspace(static_cast<unsigned char>(_s[i]))) ++i;
    std::string name = Lower(_s.substr(start, i - start));
    // Reached when "=" comes with no name before it. This is why "size = 30" is rejected: the
    // space ends the name, and the next round starts at the "=".
    if (name.empty()) return false;
    std::string value;
    if (i < _s.size() && _s[i] == '=') {
      ++i;
      if (i < _s.size() && (_s[i] == '"' || _s[i] == '\'')) {
        char q = _s[i++];
        size_t end = _s.find(q, i);
        if (end == std::string_view::npos) return false;
        value = std::string(_s.substr(i, end - i));
        i = end + 1;
      } else {
        size_t vs = i;
        while (i < _s.size() && !std::isspace(static_cast<unsigned char>(_s[i]))) ++i;
        value = std::string(_s.substr(vs, i - vs));
      }
    }
    _out.emplace_back(std::move(name), std::move(value));
  }
  return true;
}

std::optional<Tag> ParseTag(std::string_view _inner) {
  Tag t;
  std::string_view s = Trim(_inner);
  if (s.empty()) return std::nullopt;
  if (s[0] == '#') {  // <#FF8800> shorthand for a colour
    t.Name = "color";
    t.Value = std::string(s);
    t.HasValue = true;
    return t;
  }
  if (s[0] == '/') {
    t.Closing = true;
    t.Name = Lower(Trim(s.substr(1)));
    return t.Name.empty() ? std::nullopt : std::optional<Tag>(t);
  }
  // Values of single-valued tags may hold spaces when quoted: <link="a b">.
  std::vector<std::pair<std::string, std::string>> attrs;
  if (!SplitAttributes(s, attrs) || attrs.empty()) return std::nullopt;
  t.Name = attrs[0].first;
  size_t eq = s.find('=');
  // True only if the first "=" belongs to the tag name itself. For "sprite name=x" the text before
  // it is "sprite name", not "sprite", so the tag has attributes but no value.
  t.HasValue = eq != std::string_view::npos && Lower(Trim(s.substr(0, eq))) == t.Name;
  t.Value = attrs[0].second;
  t.Attributes.assign(attrs.begin() + 1, attrs.end());
  return t;
}

// Percent and em are relative to the base size, a leading sign to the current one. With base 40
// and current 20, "50%" gives 20, "1.5em" gives 60 and "+10" gives 30. The suffixes are tested
// first, so "+50%" is also a share of the base.
bool ParseSize(std::string_view _v, float _current, float _base, float& _out) {
  _v = Trim(_v);
  if (_v.empty()) return false;
  float f;
  if (_v.back() == '%') {
    if (!ParseFloat(_v.substr(0, _v.size() - 1), f)) return false;
    _out = _base * f / 100.f;
  } else if (_v.size() > 2 && Lower(_v.substr(_v.size() - 2)) == "em") {
    if (!ParseFloat(_v.substr(0, _v.size() - 2), f)) return false;
    _out = _base * f;
  } else if (_v[0] == '+' || _v[0] == '-') {
    if (!ParseFloat(_v.substr(1), f)) return false;
    _out = _current + (_v[0] == '+' ? f : -f);
  } else {
    if (!ParseFloat(_v, f)) return false;
    _out = f;
  }
  // Zero, negative and huge results are refused, and so is NaN, since it fails both comparisons.
  return _out > 0 && _out < 10000;
}

// --- the parser proper ---

class Parser {
 public:
  explicit Parser(const TextStyle& _base) : base(_base) {}

  // Moves the result out at the end, so one Parser serves one text.
  RichText Run(std::string_view _text) {
    size_t i = 0;
    while (i < _text.size()) {
      char c = _text[i];
      if (c == '<') {
        size_t close = _text.find('>', i + 1);
        size_t nextOpen = _text.find('<', i + 1);
        // The ">" must come before the next "<". In "a < b <b>c</b>" the first "<" is therefore
        // kept as text and the real tag after it still works.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
          if (auto tag = ParseTag(_text.substr(i + 1, close - i - 1)); tag && Apply(*tag)) {
            i = close + 1;
            continue;
          }
        }
        AppendChar(c);  // not a tag we understand: it is text
        ++i;
      } else if (c == '\n') {
        Break();
        ++i;
      } else if (c == '\r') {
        // Dropped, so Windows line ends give one break rather than two.
        ++i;
      } else {
        AppendChar(c);
        ++i;
      }
    }
    return std::move(out);
  }

 private:
  TextStyle Current() const {
    TextStyle s = base;
    if (!colors.empty()) s.Color = colors.back();
    if (!sizes.empty()) s.Size = sizes.back();
    s.Bold = bold > 0;
    s.Italic = italic > 0;
    s.Link = link;
    return s;
  }
  std::optional<TextAlign> CurrentAlign() const {
    return aligns.empty() ? std::nullopt : std::optional<TextAlign>(aligns.back());
  }

  void AppendChar(char _c) {
    TextStyle s = Current();
    // Bytes join the last run while style and alignment are unchanged, so a tag pair with nothing
    // inside, as in "a<b></b>c", does not split the text.
    if (out.Runs.empty() || out.Runs.back().Type != RichRun::Kind::Text || !(out.Runs.back().Style == s) ||
        out.Runs.back().Align != CurrentAlign()) {
      RichRun r;
      r.Style = s;
      r.Align = CurrentAlign();
      out.Runs.push_back(std::move(r));
    }
    out.Runs.back().Text.push_back(_c);
  }

  void Break() {
    RichRun r;
    r.Type = RichRun::Kind::LineBreak;
    r.Style = Current();
    r.Align = CurrentAlign();
    out.Runs.push_back(std::move(r));
  }

  // Applies a tag; false when it is not one we understand (the caller then shows it as text).
  bool Apply(const Tag& _t) {
    if (_t.Closing) return Close(_t.Name);
    const std::string& n = _t.Name;
    // Counted rather than switched, so in "<b><b>x</b>y</b>" the y is still bold.
    if (n == "b" && !_t.HasValue) return ++bold, true;
    if (n == "i" && !_t.HasValue) return ++italic, true;
    if (n == "br" && !_t.HasValue) return Break(), true;
    if (n == "color" && _t.HasValue) {
      auto c = RichText::ParseColor(_t.Value);
      if (!c) return false;
      colors.push_back(*c);
      return true;
    }
    if (n == "size" && _t.HasValue) {
      float size;
      if (!ParseSize(_t.Value, Current().Size, base.Size, size)) return false;
      sizes.push_back(size);
      return true;
    }
    if (n == "align" && _t.HasValue) {
      std::string v = Lower(_t.Value);
      if (v == "left") aligns.push_back(TextAlign::Left);
      else if (v == "center" || v == "centre") aligns.push_back(TextAlign::Center);
      else if (v == "right") aligns.push_back(TextAlign::Right);
      else return false;
      return true;
    }
    if (n == "link" && _t.HasValue) {
      // Every opening tag adds an entry, even for a repeated value, and the style carries its
      // index in Links.
      out.Links.push_back(_t.Value);
      link = int(out.Links.size()) - 1;
      return true;
    }
    if (n == "sprite") return Sprite(_t);
    return false;
  }

  // The run is built aside and added only once every attribute has passed, so a refused sprite tag
  // leaves the output untouched.
  bool Sprite(const Tag& _t) {
    RichRun r;
    r.Type = RichRun::Kind::Sprite;
    r.Style = Current();
    r.Align = CurrentAlign();
    if (_t.HasValue) {  // <sprite=1>
      if (!ParseInt(Trim(_t.Value), r.SpriteIndex) || r.SpriteIndex < 0) return false;
    }
    for (auto& [k, v] : _t.Attributes) {
      if (k == "index") {
        if (!ParseInt(Trim(v), r.SpriteIndex) || r.SpriteIndex < 0) return false;
      } else if (k == "name") {
        r.SpriteName = v;
      }  // other attributes (tint, anim, ...) are ignored
    }
    if (r.SpriteIndex < 0 && r.SpriteName.empty()) return false;
    out.Runs.push_back(std::move(r));
    return true;
  }

  // A closing tag with nothing open is still accepted and hidden. Names outside this list, such as
  // "</sprite>", are refused and show as text.
  bool Close(const std::string& _name) {
    if (_name == "color") return Pop(colors), true;
    if (_name == "size") return Pop(sizes), true;
    if (_name == "align") return Pop(aligns), true;
    // Without the floor at zero, a stray "</b>" would cancel the next "<b>".
    if (_name == "b") return bold = std::max(0, bold - 1), true;
    if (_name == "i") return italic = std::max(0, italic - 1), true;
    // Links do not nest: closing an inner one leaves the text after it without a link, even if an
    // outer one was open.
    if (_name == "link") return link = -1, true;
    return false;
  }
  template <class T>
  static void Pop(std::vector<T>& _stack) {
    if (!_stack.empty()) _stack.pop_back();
  }

  TextStyle base;
  RichText out;
  // Separate stacks let tags of different kinds overlap: in "<color=red><size=30>a</color>b" the b
  // loses the red but keeps its size.
  std::vector<Color> colors;
  std::vector<float> sizes;
  std::vector<TextAlign> aligns;
  int bold = 0, italic = 0, link = -1;
};

}  // namespace

// Accepts "#" with 3, 4, 6 or 8 hex digits, or a listed name in any case, optionally quoted. Hex
// digits without "#" are looked up as a name and give nullopt.
std::optional<Color> RichText::ParseColor(std::string_view _value) {
  std::string_view v = Unquote(_value);
  if (!v.empty() && v[0] == '#') return ParseHex(v.substr(1));
  std::string name = Lower(v);
  for (const NamedColor& c : NAMED_COLORS)
    if (name == c.Name) return c.Value;
  return std::nullopt;
}

RichText RichText::Parse(std::string_view _text, const TextStyle& _base) { return Parser(_base).Run(_text); }

// Sprites add nothing here, so positions in this string do not account for them.
std::string RichText::PlainText() const {
  std::string s;
  for (const RichRun& r : Runs) {
    if (r.Type == RichRun::Kind::Text) s += r.Text;
    else if (r.Type == RichRun::Kind::LineBreak) s += '\n';
  }
  return s;
}

}  // namespace engine
