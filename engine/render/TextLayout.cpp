/*
 * Turns parsed rich text into positioned lines, runs and link boxes. LayoutAt is one complete
 * pass: MakePieces measures fragments at a given scale, Breaker distributes them over lines, and
 * Place computes coordinates. Compute makes that pass at full size and, for shrink to fit, repeats
 * it in a binary search over smaller sizes. Each pass starts from the unchanged RichText, so
 * nothing carries over between sizes. Coordinates are pixels from the box's top-left corner, y
 * down.
 */
#include "engine/render/TextLayout.h"

// Sections: pieces (words, spaces, sprites); line breaking; placing lines; shrink to fit.
#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// --- pieces ---

// The smallest things line breaking moves: a word fragment of one style, a run of spaces, a sprite, a
// forced break. A word made of several styles is several pieces with no space between.
struct Piece {
  enum class Kind { Word, Space, Sprite, Break } Type;
  std::string Text;
  TextStyle Style;
  std::optional<TextAlign> Align;
  int SpriteIndex = -1;
  std::string SpriteName;
  float SpriteAspect = 1;
  float Width = 0;
};

TextStyle Scaled(TextStyle _s, float _scale) {
  _s.Size *= _scale;
  return _s;
}

// Text runs are split at spaces and tabs: "Hi  you" becomes a word, one piece of two spaces and a
// word. Both separators are single ASCII bytes, so a cut cannot fall inside a UTF-8 character.
std::vector<Piece> MakePieces(const RichText& _text, float _scale, TextMeasurer& _m) {
  std::vector<Piece> out;
  for (const RichRun& r : _text.Runs) {
    TextStyle style = Scaled(r.Style, _scale);
    if (r.Type == RichRun::Kind::LineBreak) {
      out.push_back({Piece::Kind::Break, "", style, r.Align});
      continue;
    }
    if (r.Type == RichRun::Kind::Sprite) {
      FontMetrics fm = _m.Metrics(style);
      Piece p{Piece::Kind::Sprite, "", style, r.Align, r.SpriteIndex, r.SpriteName, r.SpriteAspect};
      // A sprite is as tall as its style's ascent plus descent: 30 + 10 with aspect 2 makes it 80
      // wide. Place must use the same height or the sprite would be distorted.
      p.Width = (fm.Ascent + fm.Descent) * r.SpriteAspect;
      out.push_back(std::move(p));
      continue;
    }
    size_t i = 0;
    const std::string& t = r.Text;
    while (i < t.size()) {
      bool space = t[i] == ' ' || t[i] == '\t';
      size_t j = i;
      while (j < t.size() && (t[j] == ' ' || t[j] == '\t') == space) ++j;
      Piece p{space ? Piece::Kind::Space : Piece::Kind::Word, t.substr(i, j - i), style, r.Align};
      p.Width = _m.Advance(p.Text, style);
      out.push_back(std::move(p));
      i = j;
    }
  }
  return out;
}

// --- line breaking ---

struct Line {
  std::vector<Piece> Pieces;
  std::optional<TextAlign> Align;
  // Needed besides Align because an empty Align is a valid answer, meaning the label's own.
  bool AlignSet = false;
  TextStyle EmptyStyle;  // metrics of a line with nothing on it
};

// Steps over one UTF-8 character: bytes of the form 10xxxxxx continue the one before, so for a
// two-byte character at 0 it returns 2.
size_t Utf8Next(const std::string& _s, size_t _i) {
  ++_i;
  while (_i < _s.size() && (static_cast<unsigned char>(_s[_i]) & 0xC0) == 0x80) ++_i;
  return _i;
}

// Fills lines greedily and never revisits a finished one. The constructor adds the first line, so
// lines.back() is valid throughout. An instance serves a single Run, which moves the lines out.
class Breaker {
 public:
  Breaker(const TextLayoutSettings& _s, TextMeasurer& _m, const TextStyle& _base) : s(_s), m(_m) {
    lines.emplace_back();
    lines.back().EmptyStyle = _base;
  }

  std::vector<Line> Run(std::vector<Piece>& _pieces) {
    size_t i = 0;
    while (i < _pieces.size()) {
      Piece& p = _pieces[i];
      if (p.Type == Piece::Kind::Break) {
        // A break on an empty line still settles its alignment and style, so a blank line gets a
        // height. Spaces waiting before the break are dropped.
        NoteAlign(p);
        lines.back().EmptyStyle = p.Style;
        NewLine(p.Style);
        pendingSpaces.clear();
        ++i;
      } else if (p.Type == Piece::Kind::Space) {
        pendingSpaces.push_back(p);
        ++i;
      } else {
        size_t j = i;  // a word: every piece up to the next space or break
        float w = 0;
        while (j < _pieces.size() && (_pieces[j].Type == Piece::Kind::Word || _pieces[j].Type == Piece::Kind::Sprite))
          w += _pieces[j++].Width;
        PlaceWord(_pieces, i, j, w);
        i = j;
      }
    }
    for (Piece& sp : pendingSpaces) Append(sp);  // trailing spaces stay (they do not count for alignment)
    return std::move(lines);
  }

 private:
  float SpacesWidth() const {
    float w = 0;
    for (const Piece& p : pendingSpaces) w += p.Width;
    return w;
  }
  // The first piece on a line decides its alignment; later ones cannot change it.
  void NoteAlign(const Piece& _p) {
    if (!lines.back().AlignSet) {
      lines.back().Align = _p.Align;
      lines.back().AlignSet = true;
    }
  }
  void Append(const Piece& _p) {
    NoteAlign(_p);
    lines.back().Pieces.push_back(_p);
    width += _p.Width;
  }
  void NewLine(const TextStyle& _style) {
    lines.emplace_back();
    lines.back().EmptyStyle = _style;
    width = 0;
  }
  bool LineEmpty() const { return lines.back().Pieces.empty(); }

  void PlaceWord(std::vector<Piece>& _pieces, size_t _from, size_t _to, float _w) {
    float spaces = SpacesWidth();
    // With Width 100, 60 used and a space of 10, a word of 30 just fits while one of 40 wraps. An
    // empty line never wraps, since that would only leave a blank line behind.
    if (s.Wrap && !LineEmpty() && width + spaces + _w > s.Width) {
      NewLine(_pieces[_from].Style);  // spaces at a wrap vanish
      pendingSpaces.clear();
      spaces = 0;
    }
    for (Piece& sp : pendingSpaces) Append(sp);
    pendingSpaces.clear();
    if (s.Wrap && LineEmpty() && _w > s.Width) {
      SplitWord(_pieces, _from, _to);
      return;
    }
    for (size_t k = _from; k < _to; ++k) Append(_pieces[k]);
  }

  // A word wider than the whole line is cut between characters.
  void SplitWord(std::vector<Piece>& _pieces, size_t _from, size_t _to) {
    for (size_t k = _from; k < _to; ++k) {
      Piece& p = _pieces[k];
      if (p.Type == Piece::Kind::Sprite) {
        if (!LineEmpty() && width + p.Width > s.Width) NewLine(p.Style);
        Append(p);
        continue;
      }
      size_t start = 0;
      while (start < p.Text.size()) {
        size_t end = Utf8Next(p.Text, start), fits = start;
        float fitWidth = 0;
        while (end <= p.Text.size()) {
          float w = m.Advance(std::string_view(p.Text).substr(start, end - start), p.Style);
          // Stops at the last character that fits. If none fits, the next test also stops when the
          // line already holds something, to retry on a new line. On an empty line the first
          // character is taken even if too wide; without that the outer loop would never end.
          if (width + w > s.Width && fits > start) break;
          if (width + w > s.Width && !LineEmpty()) break;
          fits = end;
          fitWidth = w;
          if (end == p.Text.size()) break;
          end = Utf8Next(p.Text, end);
        }
        if (fits == start) {  // not even one character fits after what is on the line
          NewLine(p.Style);
          continue;
        }
        Piece part = p;
        part.Text = p.Text.substr(start, fits - start);
        part.Width = fitWidth;
        Append(part);
        start = fits;
        // Only when text is left, so the next piece of the word can continue behind this fragment.
        if (start < p.Text.size()) NewLine(p.Style);
      }
    }
  }

  const TextLayoutSettings& s;
  TextMeasurer& m;
  std::vector<Line> lines;
  // Spaces held back until the next word shows whether they stand between two words or at a wrap.
  std::vector<Piece> pendingSpaces;
  float width = 0;
};

// --- placing lines ---

TextLayout Place(std::vector<Line>& _lines, const TextLayoutSettings& _s, TextMeasurer& _m, const RichText& _text,
                 float _scale) {
  // Lines are first stacked from 0. Vertical alignment needs their total height, so runs and links
  // are placed in a second loop.
  TextLayout out;
  out.SizeScale = _scale;
  float top = 0;
  for (size_t li = 0; li < _lines.size(); ++li) {
    Line& line = _lines[li];
    FontMetrics fm = _m.Metrics(line.EmptyStyle);
    // EmptyStyle counts only on a line without pieces; otherwise the largest ascent and skip among
    // the pieces are used.
    float ascent = line.Pieces.empty() ? fm.Ascent : 0, skip = line.Pieces.empty() ? fm.LineSkip : 0;
    for (const Piece& p : line.Pieces) {
      FontMetrics pm = _m.Metrics(p.Style);
      ascent = std::max(ascent, pm.Ascent);
      skip = std::max(skip, pm.LineSkip);
    }
    float width = 0, trailing = 0;
    for (const Piece& p : line.Pieces) {
      width += p.Width;
      // A piece that is not a space resets this, so only spaces at the end count: a word of 40 and
      // a space of 10 give a line width of 40.
      trailing = p.Type == Piece::Kind::Space ? trailing + p.Width : 0;
    }
    LayoutLine ll;
    ll.Top = top;
    ll.Height = skip * _s.LineSpacing;
    ll.Baseline = top + ascent;
    ll.Width = width - trailing;
    TextAlign align = line.Align.value_or(_s.Align);
    // In a box of 200, a line of 120 starts at 0, 40 or 80. A line wider than the box gets a
    // negative start when centred or right-aligned.
    ll.X = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (_s.Width - ll.Width) * 0.5f : _s.Width - ll.Width;
    out.Lines.push_back(ll);
    top += ll.Height;
  }
  // Truncate keeps the lines that fit whole (the first line always shows, like a label too small for it).
  if (_s.Overflow == TextOverflow::Truncate) {
    // Lines of 40 in a box of 100 end at 40, 80 and 120, so two stay. Half a pixel of slack
    // absorbs rounding. Both line lists are cut alike because the next loop indexes them together.
    size_t keep = 0;
    while (keep < out.Lines.size() && (keep == 0 || out.Lines[keep].Top + out.Lines[keep].Height <= _s.Height + 0.5f))
      ++keep;
    if (keep < out.Lines.size()) {
      out.Truncated = true;
      out.Lines.resize(keep);
      _lines.resize(keep);
    }
  }
  out.ContentHeight = out.Lines.empty() ? 0 : out.Lines.back().Top + out.Lines.back().Height;
  // Content taller than the box gives a negative offset for middle and bottom, so it sticks out at
  // the top.
  float offset = _s.Vertical == VerticalAlign::Top      ? 0
                 : _s.Vertical == VerticalAlign::Middle ? (_s.Height - out.ContentHeight) * 0.5f
                                                        : _s.Height - out.ContentHeight;
  for (size_t li = 0; li < out.Lines.size(); ++li) {
    LayoutLine& ll = out.Lines[li];
    ll.Top += offset;
    ll.Baseline += offset;
    out.ContentWidth = std::max(out.ContentWidth, ll.Width);
    float x = ll.X;
    for (const Piece& p : _lines[li].Pieces) {
      // Neighbouring text pieces of one style on a line become a single run again, undoing the
      // split at spaces. The style includes the link index, so a link's text stays separate.
      bool merge = !out.Runs.empty() && out.Runs.back().Line == int(li) && !out.Runs.back().IsSprite &&
                   p.Type != Piece::Kind::Sprite && out.Runs.back().Style == p.Style;
      if (merge) {
        out.Runs.back().Text += p.Text;
        out.Runs.back().Width += p.Width;
      } else {
        PlacedRun r;
        r.Line = int(li);
        r.X = x;
        r.Baseline = ll.Baseline;
        r.Width = p.Width;
        r.Text = p.Text;
        r.Style = p.Style;
        FontMetrics pm = _m.Metrics(p.Style);
        // All sizes on a line share its baseline, so smaller text starts lower than larger.
        r.Top = ll.Baseline - pm.Ascent;
        if (p.Type == Piece::Kind::Sprite) {
          r.IsSprite = true;
          r.SpriteIndex = p.SpriteIndex;
          r.SpriteName = p.SpriteName;
          r.SpriteHeight = pm.Ascent + pm.Descent;
        }
        out.Runs.push_back(std::move(r));
      }
      if (p.Style.Link >= 0 && p.Style.Link < int(_text.Links.size())) {
        const std::string& id = _text.Links[size_t(p.Style.Link)];
        Rect box{x, ll.Top, p.Width, ll.Height};
        LinkBox* last = out.Links.empty() ? nullptr : &out.Links.back();
        // Pieces of a link that touch on the same line widen one box; a link that wraps gets a box
        // on each line. The tolerance covers rounding in the summed widths.
        if (last && last->Id == id && std::abs(last->Box.XMax() - x) < 0.01f && last->Box.y == ll.Top)
          last->Box.width += p.Width;
        else
          out.Links.push_back({id, box});
      }
      x += p.Width;
    }
  }
  return out;
}

// Only the text is scaled; the box in _s keeps its size, so each scale breaks lines anew.
TextLayout LayoutAt(const RichText& _text, const TextLayoutSettings& _s, TextMeasurer& _m, float _scale) {
  std::vector<Piece> pieces = MakePieces(_text, _scale, _m);
  TextStyle base = _text.Runs.empty() ? TextStyle{} : _text.Runs.front().Style;
  std::vector<Line> lines = Breaker(_s, _m, Scaled(base, _scale)).Run(pieces);
  return Place(lines, _s, _m, _text, _scale);
}

bool Fits(const TextLayout& _l, const TextLayoutSettings& _s) {
  if (_l.ContentHeight > _s.Height + 0.5f) return false;
  for (const LayoutLine& line : _l.Lines)
    if (line.Width > _s.Width + 0.5f) return false;
  return true;
}

}  // namespace

// --- shrink to fit ---

TextLayout TextLayout::Compute(const RichText& _text, const TextLayoutSettings& _settings, TextMeasurer& _measurer) {
  TextLayout full = LayoutAt(_text, _settings, _measurer, 1.f);
  if (_settings.Overflow != TextOverflow::ShrinkToFit || Fits(full, _settings)) return full;
  // Search whole pixel sizes of the largest run so fonts are opened at few sizes.
  float largest = 0;
  for (const RichRun& r : _text.Runs) largest = std::max(largest, r.Style.Size);
  if (largest <= 0) return full;
  int lo = std::max(1, int(std::floor(std::min(_settings.MinSize, largest)))), hi = int(std::floor(largest));
  // The smallest size is the fallback, returned even if it does not fit. Dividing by the largest
  // size keeps the runs in proportion: for 48 and 24, a size of 36 gives 0.75 and thus 36 and 18.
  TextLayout best = LayoutAt(_text, _settings, _measurer, float(lo) / largest);
  while (lo < hi) {
    // Rounds up so that lo = mid advances: with lo 20 and hi 21, rounding down would give 20 and
    // could repeat forever.
    int mid = (lo + hi + 1) / 2;
    TextLayout l = LayoutAt(_text, _settings, _measurer, float(mid) / largest);
    if (Fits(l, _settings)) {
      lo = mid;
      best = std::move(l);
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

// Edges are included on all sides, so a point on a border shared by two boxes belongs to the
// earlier one.
std::string TextLayout::LinkAt(Vector2 _point) const {
  for (const LinkBox& l : Links)
    if (_point.x >= l.Box.x && _point.x <= l.Box.XMax() && _point.y >= l.Box.y && _point.y <= l.Box.YMax()) return l.Id;
  return "";
}

}  // namespace engine
