/*
 * Turns a group of rendered sprites into texture sheets: an RGB image, an optional separate alpha
 * mask and an XML descriptor of where each sprite lies. Compose checks names, sorts and packs the
 * sprites, copies their pixels as straight colour, bleeds colour into transparent areas and builds
 * the descriptor, all in memory. Write then encodes one composed sheet to files and appends its
 * catalogue entries. Placements point into the group's sprites, so the group must stay unchanged
 * while Compose runs.
 */
#include "tools/sheets/SheetBuilder.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>

#include "tools/common/ContentError.h"
#include "tools/common/Files.h"
#include "tools/sheets/ImageCodec.h"
#include "tools/sheets/Packer.h"

namespace tools {

namespace {

// Escapes what would break a double-quoted attribute; a greater-than sign or an apostrophe is
// legal there and passes through.
std::string XmlEscape(const std::string& _s) {
  std::string o;
  for (char c : _s) {
    if (c == '&') o += "&amp;";
    else if (c == '<') o += "&lt;";
    else if (c == '"') o += "&quot;";
    else o += c;
  }
  return o;
}

struct Placement {
  const SpriteImage* Sprite;
  int X, Y;
};

// Emits one element per name, so an alias repeats the rectangle and pivot of its sprite. Entries
// hold pointers into _placed, which must not be resized once they are collected.
std::string Describe(const std::string& _texture, int _w, int _h, std::vector<Placement> _placed) {
  struct Entry {
    std::string Name;
    const Placement* P;
  };
  std::vector<Entry> entries;
  for (auto& p : _placed) {
    entries.push_back({p.Sprite->Name, &p});
    for (auto& alias : p.Sprite->Aliases) entries.push_back({alias, &p});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Name < b.Name; });
  std::ostringstream o;
  o << "<Sprites texture=\"" << XmlEscape(_texture) << "\" width=\"" << _w << "\" height=\"" << _h << "\">\n";
  for (auto& e : entries) {
    auto& s = *e.P->Sprite;
    o << "  <Sprite name=\"" << XmlEscape(e.Name) << "\" x=\"" << e.P->X << "\" y=\"" << e.P->Y << "\" w=\"" << s.Width
      << "\" h=\"" << s.Height << "\" pivotX=\"" << s.PivotX << "\" pivotY=\"" << s.PivotY << "\"/>\n";
  }
  o << "</Sprites>\n";
  return o.str();
}

}  // namespace

// Spreads the colour of visible pixels outwards by one ring per pass, so that JPEG blocks and
// texture filtering at a sprite's edge do not mix in an unrelated colour. Alpha is only read, so
// the filled pixels stay transparent.
void SheetBuilder::Bleed(std::vector<uint8_t>& _rgb, const std::vector<uint8_t>& _alpha, int _width, int _height,
                         int _passes) {
  std::vector<uint8_t> known(_alpha.size());
  for (size_t i = 0; i < _alpha.size(); ++i) known[i] = _alpha[i] > 0;
  // Pixels filled during a pass are marked in next alone. Marking them in known would let the same
  // scan read them again and drag colour far to the right and down in one pass.
  std::vector<uint8_t> next = known;
  for (int pass = 0; pass < _passes; ++pass) {
    for (int y = 0; y < _height; ++y) {
      for (int x = 0; x < _width; ++x) {
        size_t i = size_t(y) * size_t(_width) + size_t(x);
        if (known[i]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
            size_t j = size_t(ny) * size_t(_width) + size_t(nx);
            if (!known[j]) continue;
            for (int c = 0; c < 3; ++c) sum[c] += _rgb[j * 3 + size_t(c)];
            ++n;
          }
        }
        if (n == 0) continue;
        // Adding n / 2 rounds to nearest: a sum of 301 over 2 neighbours gives 302 / 2 = 151.
        for (int c = 0; c < 3; ++c) _rgb[i * 3 + size_t(c)] = uint8_t((sum[c] + n / 2) / n);
        next[i] = 1;
      }
    }
    known = next;
  }
  // Far from every sprite one flat colour compresses best.
  for (size_t i = 0; i < known.size(); ++i)
    if (!known[i]) _rgb[i * 3] = _rgb[i * 3 + 1] = _rgb[i * 3 + 2] = 160;
}

std::vector<ComposedSheet> SheetBuilder::Compose(const SheetGroup& _group) {
  // Names and aliases share one set, so an alias equal to any sprite's name, even its own, is
  // refused.
  std::set<std::string> names;
  for (auto& s : _group.Sprites) {
    for (auto* n : {&s.Name}) {
      if (!names.insert(*n).second) throw ContentError(_group.Label, 0, "sprite name \"" + *n + "\" is drawn twice");
    }
    for (auto& a : s.Aliases)
      if (!names.insert(a).second) throw ContentError(_group.Label, 0, "sprite name \"" + a + "\" is drawn twice");
  }
  // Tall first, then wide, then by name: a stable order gives the same packing on every machine.
  std::vector<size_t> order(_group.Sprites.size());
  std::iota(order.begin(), order.end(), 0);
  // Names are unique by now, so no two sprites compare equal and the unstable std::sort has just
  // one possible result.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    auto& sa = _group.Sprites[a];
    auto& sb = _group.Sprites[b];
    if (sa.Height != sb.Height) return sa.Height > sb.Height;
    if (sa.Width != sb.Width) return sa.Width > sb.Width;
    return sa.Name < sb.Name;
  });
  std::vector<std::pair<int, int>> sizes;
  for (auto i : order) sizes.push_back({_group.Sprites[i].Width, _group.Sprites[i].Height});
  Packer packer(MAX_SIZE, MAX_SIZE, PADDING);
  // packed[k] describes sprite order[k], not sprite k of the group; the loops below rely on that
  // mapping.
  auto packed = packer.Pack(sizes);
  for (size_t k = 0; k < packed.size(); ++k)
    if (packed[k].Bin < 0)
      throw ContentError(_group.Label, 0, "sprite \"" + _group.Sprites[order[k]].Name + "\" is larger than a sheet");
  int binCount = packer.BinCount();
  // A negative ExpectedSheets turns this check off.
  if (_group.ExpectedSheets >= 0 && binCount != _group.ExpectedSheets) {
    throw ContentError(_group.ExpectationSource.empty() ? _group.Label : _group.ExpectationSource, 0,
                       _group.Label + " packs into " + std::to_string(binCount) + " sheet(s), but " +
                           std::to_string(_group.ExpectedSheets) + " are declared");
  }
  std::vector<std::vector<Placement>> perBin(static_cast<size_t>(binCount));
  for (size_t k = 0; k < packed.size(); ++k)
    perBin[size_t(packed[k].Bin)].push_back({&_group.Sprites[order[k]], packed[k].X, packed[k].Y});

  std::vector<ComposedSheet> sheets;
  for (int b = 0; b < binCount; ++b) {
    ComposedSheet sheet;
    sheet.Name = _group.SheetName(b);
    // The sheet is cropped to the far edges of its sprites: one at X 100 with width 50 makes it at
    // least 150 wide.
    for (auto& p : perBin[size_t(b)]) {
      sheet.Width = std::max(sheet.Width, p.X + p.Sprite->Width);
      sheet.Height = std::max(sheet.Height, p.Y + p.Sprite->Height);
    }
    size_t count = size_t(sheet.Width) * size_t(sheet.Height);
    sheet.Rgb.assign(count * 3, 0);
    std::vector<uint8_t> alpha(count, 0);
    for (auto& p : perBin[size_t(b)]) {
      auto& s = *p.Sprite;
      for (int y = 0; y < s.Height; ++y) {
        for (int x = 0; x < s.Width; ++x) {
          uint32_t px = s.Pixels[size_t(y) * size_t(s.Width) + size_t(x)];
          uint8_t a = uint8_t(px >> 24);
          size_t i = size_t(p.Y + y) * size_t(sheet.Width) + size_t(p.X + x);
          alpha[i] = a;
          // Skips a division by zero below. The colour stays black here until Bleed replaces it,
          // which happens only for groups with alpha.
          if (a == 0) continue;
          // cairo stores premultiplied colour; the sheet holds it straight.
          for (int c = 0; c < 3; ++c) {
            uint32_t v = (px >> (16 - 8 * c)) & 0xff;
            // Divides by alpha with rounding: v 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            // The clamp keeps a v above its alpha from wrapping round in the byte.
            sheet.Rgb[i * 3 + size_t(c)] = uint8_t(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
          }
        }
      }
    }
    // Without HasAlpha the sheet's Alpha stays empty, which is what makes Write leave out the
    // mask.
    if (_group.HasAlpha) {
      Bleed(sheet.Rgb, alpha, sheet.Width, sheet.Height, BLEED);
      sheet.Alpha = std::move(alpha);
    }
    // The texture name must match the JPEG file name that Write builds from the same sheet name.
    sheet.Descriptor = Describe(sheet.Name + ".jpg", sheet.Width, sheet.Height, perBin[size_t(b)]);
    sheets.push_back(std::move(sheet));
  }
  return sheets;
}

// _folder is where the files go, while _relative is the prefix recorded in the catalogue, so both
// must refer to the same place. The entries are appended whether or not the files changed.
void SheetBuilder::Write(const ComposedSheet& _sheet, const std::filesystem::path& _folder,
                         const std::string& _relative, std::vector<CatalogueAsset>& _catalogue) {
  auto jpeg = EncodeJpegRgb(_sheet.Rgb.data(), _sheet.Width, _sheet.Height, JPEG_QUALITY);
  WriteFileIfChanged(_folder / (_sheet.Name + ".jpg"), jpeg.data(), jpeg.size());
  WriteFileIfChanged(_folder / (_sheet.Name + ".sprites.xml"), _sheet.Descriptor);
  CatalogueAsset sprites;
  sprites.Address = _sheet.Name;
  sprites.Type = "Sprites";
  sprites.File = _relative + "/" + _sheet.Name + ".jpg";
  sprites.Sprites = _relative + "/" + _sheet.Name + ".sprites.xml";
  _catalogue.push_back(sprites);
  if (!_sheet.Alpha.empty()) {
    auto png = EncodePngGray(_sheet.Alpha.data(), _sheet.Width, _sheet.Height);
    WriteFileIfChanged(_folder / (_sheet.Name + "A.png"), png.data(), png.size());
    CatalogueAsset alpha;
    // The mask gets its own address, the sheet's name plus A; the sheet's entry does not mention
    // it.
    alpha.Address = _sheet.Name + "A";
    alpha.Type = "Texture";
    alpha.File = _relative + "/" + _sheet.Name + "A.png";
    _catalogue.push_back(alpha);
  }
}

}  // namespace tools
