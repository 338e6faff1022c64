// dazzle-contact-sheet: renders the character in outfits of every Looks level and every event, each on the
// level's own model, and every item of every category on the body, into PNGs, so a person can judge the
// art at a glance.
//   dazzle-contact-sheet --content DIR --fonts DIR --out DIR [--only CATEGORY|looks|events] [--scale S] [--list]
// --list also prints what each outfit of the looks and events pages wears.
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "tools/art/Body.h"
#include "tools/art/FixedArt.h"
#include "tools/common/LevelData.h"
#include "tools/sheets/Packer.h"
#include "tools/art/CategoryArt.h"
#include "tools/art/Outfit.h"
#include "tools/art/Render.h"
#include "tools/art/Paint.h"
#include "tools/art/Text.h"
#include "tools/common/Catalogue.h"
#include "tools/common/Files.h"
#include "tools/common/ItemConfig.h"
#include "tools/common/ParallelFor.h"
#include "tools/common/XmlFile.h"
#include "tools/sheets/ImageCodec.h"

namespace fs = std::filesystem;
using namespace tools;

namespace {

double CELL_SCALE = 0.36;
int CELL_W = int(body::CANVAS_W * CELL_SCALE), CELL_H = int(body::CANVAS_H * CELL_SCALE);

void WritePng(cairo_surface_t* _s, const fs::path& _path) {
  cairo_surface_flush(_s);
  int w = cairo_image_surface_get_width(_s), h = cairo_image_surface_get_height(_s), stride = cairo_image_surface_get_stride(_s);
  auto* d = cairo_image_surface_get_data(_s);
  std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t p = *reinterpret_cast<uint32_t*>(d + y * stride + x * 4);
      uint8_t* o = &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      // The sheet is painted on an opaque background, so premultiplied equals straight colour here.
      o[0] = uint8_t(p >> 16);
      o[1] = uint8_t(p >> 8);
      o[2] = uint8_t(p);
      o[3] = 255;
    }
  auto png = EncodePngRgba(rgba.data(), w, h);
  WriteFileIfChanged(_path, png.data(), png.size());
}

// A grid of characters; _cells[i] fills cell i.
void Grid(const fs::path& _path, int _cols, const std::vector<Outfit>& _cells, const std::vector<std::string>& _labels) {
  int rows = int((_cells.size() + size_t(_cols) - 1) / size_t(_cols));
  int w = _cols * CELL_W, h = rows * (CELL_H + 30);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  SetColor(cr, Rgb::Hex("#F4EEFA"));
  cairo_paint(cr);
  for (size_t i = 0; i < _cells.size(); ++i) {
    int cx = int(i) % _cols, cy = int(i) / _cols;
    cairo_save(cr);
    cairo_translate(cr, cx * CELL_W, cy * (CELL_H + 30) + 30);
    // A faint frame shows the canvas, so anything reaching its edge is seen.
    cairo_rectangle(cr, 1, 1, CELL_W - 2, CELL_H - 2);
    SetColor(cr, Rgb::Hex("#E2D8F0"));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_scale(cr, CELL_SCALE, CELL_SCALE);
    DrawOutfit(cr, _cells[i]);
    cairo_restore(cr);
    if (i < _labels.size()) text::Draw(cr, _labels[i], cx * CELL_W + CELL_W / 2.0, cy * (CELL_H + 30) + 16, 18, Rgb::Hex("#4A2A7A"), Rgb{1, 1, 1, 1}, 0, false);
  }
  cairo_destroy(cr);
  WritePng(s, _path);
  cairo_surface_destroy(s);
}

// The fixed art laid out on one picture over a light checkerboard, so transparency shows.
void FixedPage(const fs::path& _path, const std::vector<SpriteJob>& _jobs) {
  std::vector<SpriteImage> sprites(_jobs.size());
  ParallelFor(_jobs.size(), 8, [&](size_t i) { sprites[i] = _jobs[i].Render(); });
  std::vector<std::pair<int, int>> sizes;
  for (auto& s : sprites) sizes.push_back({s.Width, s.Height});
  Packer packer(2400, 8000, 12);
  auto placed = packer.Pack(sizes);
  int w = 0, h = 0;
  for (size_t i = 0; i < sprites.size(); ++i) {
    w = std::max(w, placed[i].X + sprites[i].Width);
    h = std::max(h, placed[i].Y + sprites[i].Height);
  }
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(page);
  for (int y = 0; y < h; y += 16)
    for (int x = 0; x < w; x += 16) {
      cairo_rectangle(cr, x, y, 16, 16);
      SetColor(cr, Rgb::Hex((x / 16 + y / 16) % 2 ? "#E9E4EE" : "#F7F4FA"));
      cairo_fill(cr);
    }
  for (size_t i = 0; i < sprites.size(); ++i) {
    auto& s = sprites[i];
    cairo_surface_t* img = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(s.Pixels.data()), CAIRO_FORMAT_ARGB32,
                                                               s.Width, s.Height, s.Width * 4);
    cairo_set_source_surface(cr, img, placed[i].X, placed[i].Y);
    cairo_paint(cr);
    cairo_surface_destroy(img);
  }
  cairo_destroy(cr);
  WritePng(page, _path);
  cairo_surface_destroy(page);
}

bool IsWorn(const ItemConfig& _c) { return _c.tag != "Album"; }

ItemTraits TraitsOf(const std::string& _category, int _level, int _index) {
  const CategoryArt* art = FindCategoryArt(_category);
  return art ? art->Traits(LookFor(_level, _index, SaltOf(_category))) : ItemTraits{};
}

// Outfit _k (0..5) of a level, worn by _model: a dress (outfits 0 and 3), a top with a skirt (1, 4) or with
// trousers (2, 5), and one item of everything else, from _first on among _span items (all the level's
// when 0), so the six differ even where a category has only three items (an event).
Outfit Dress(const std::map<std::string, ItemConfig>& _items, int _level, int _model, int _k, int _first, int _span) {
  Outfit o;
  o.SheetLevel = _level;
  o.Model = _model;
  int c = 0;
  for (auto& [name, item] : _items) {
    if (!IsWorn(item)) continue;
    int n = _span > 0 ? _span : item.CountAtSheetLevel(_level);
    // Outfit k + 3 never repeats outfit k's item of a category, and moves on by 1 or 2 depending on the
    // category, so no two outfits share the same set of items.
    int first3 = (_k % 3 + c * 2) % n;
    o.Chosen[name] = _first + (_k < 3 ? first3 : (first3 + 1 + c % 2) % n);
    ++c;
  }
  // Keep the exclusives honest: a dress clears the top and bottoms, a skirt clears trousers.
  if (_k % 3 == 0) {
    o.Chosen.erase("Bluza");
    o.Chosen.erase("Fusta");
    o.Chosen.erase("Pantaloni");
  } else {
    o.Chosen.erase("Rochie");
    o.Chosen.erase(_k % 3 == 1 ? "Pantaloni" : "Fusta");
  }
  // Face paint on two faces, glitter on two others, and two faces with neither.
  if (_k != 1 && _k != 4) o.Chosen.erase("Pictura");
  if (_k != 2 && _k != 5) o.Chosen.erase("Sclipici");
  if (_k % 2) o.Chosen.erase("Jacheta");
  if (_k % 4 == 3) o.Chosen.erase("Accesoriu");
  // Nobody wears a puffer or a closed coat over a gown.
  bool gown = false;
  for (const char* lower : {"Rochie", "Fusta", "Pantaloni"})
    if (o.Chosen.count(lower)) gown |= TraitsOf(lower, _level, o.Chosen[lower]).Gown;
  if (gown && o.Chosen.count("Jacheta") && TraitsOf("Jacheta", _level, o.Chosen["Jacheta"]).Bulky) o.Chosen.erase("Jacheta");
  return o;
}

}  // namespace

int main(int _argc, char** _argv) {
  fs::path content, fonts, out;
  std::string only;
  bool list = false;
  for (int i = 1; i < _argc; ++i) {
    std::string a = _argv[i];
    if (a == "--list") {
      list = true;
      continue;
    }
    if (i + 1 >= _argc) break;
    std::string value = _argv[++i];
    if (a == "--content") content = value;
    else if (a == "--fonts") fonts = value;
    else if (a == "--out") out = value;
    else if (a == "--only") only = value;
    else if (a == "--scale") {
      CELL_SCALE = std::stod(value);
      CELL_W = int(body::CANVAS_W * CELL_SCALE);
      CELL_H = int(body::CANVAS_H * CELL_SCALE);
    }
  }
  if (content.empty() || fonts.empty() || out.empty()) {
    std::fprintf(stderr, "usage: dazzle-contact-sheet --content DIR --fonts DIR --out DIR [--only CATEGORY|looks|events] [--scale S] [--list]\n");
    return 2;
  }
  try {
    text::LoadFonts((fonts / "Andika-Regular.ttf").string(), (fonts / "Andika-Bold.ttf").string());
    auto catalogue = Catalogue::Load(content / "catalogue.xml");
    std::map<std::string, ItemConfig> items;
    for (auto& a : catalogue.Assets) {
      if (a.Type != "Config") continue;
      XmlFile f(content / a.File);
      if (std::string(f.Root().name()) == "Item") items[a.Address] = ItemConfig::Load(f, a.Address);
    }
    struct Page {
      fs::path Path;
      int Cols;
      std::vector<Outfit> Cells;
      std::vector<std::string> Labels;
    };
    std::vector<Page> pages;
    // Each level is shown on its own model: Looks level n and event n on model n.
    if (only.empty() || only == "looks") {
      Page looks{out / "looks.png", 6, {}, {}};
      for (int l = 1; l <= 6; ++l)
        for (int k = 0; k < 6; ++k) {
          looks.Cells.push_back(Dress(items, l, l, k, 1, 0));
          looks.Labels.push_back("Looks " + std::to_string(l));
        }
      pages.push_back(looks);
    }
    if (only.empty() || only == "events") {
      Page events{out / "events.png", 6, {}, {}};
      for (int e = 1; e <= 6; ++e)
        for (int k = 0; k < 6; ++k) {
          events.Cells.push_back(Dress(items, 0, e, k, 3 * (e - 1) + 1, 3));
          events.Labels.push_back("Event " + std::to_string(e));
        }
      pages.push_back(events);
    }
    if (only.empty()) {
      std::vector<LevelButtonArt> levelArt;
      for (auto& l : LoadLevels(content / "levels" / "levels.xml", "levels.xml")) levelArt.push_back({l.Mode, l.Level, l.On, l.Off});
      std::vector<CategoryButtonArt> buttons;
      for (auto& [name, item] : items)
        for (bool on : {false, true}) buttons.push_back({name, item.SceneName(), on, {item.ButtonSprite(on, "Looks", item.SceneName())}});
      FixedPage(out / "runtime.png", RuntimeJobs(levelArt, buttons));
      // Thumbnails as the item picker shows them: each category's Events or album items, one row each.
      std::vector<SpriteJob> thumbs;
      for (auto& [name, item] : items) {
        const CategoryArt* art = FindCategoryArt(name);
        for (int i = 1; i <= item.CountAtSheetLevel(0); ++i) {
          std::string n = item.ThumbnailSprite(0, i), category = name;
          thumbs.push_back({n, {}, [=] {
            ItemLook look = LookFor(0, i, SaltOf(category));
            return RenderThumbnail(*art, look, RenderItem(category, *art, look, n).Bounds, n);
          }});
        }
      }
      FixedPage(out / "thumbnails.png", thumbs);
      for (int k = 0; k < UI_SHEETS; ++k) FixedPage(out / ("ui" + std::to_string(k) + ".png"), UiJobs(k));
      FixedPage(out / "backgrounds.png", BackgroundJobs());
      FixedPage(out / "end-screens.png", EndScreenJobs());
    }
    // Every item of every worn category, alone on the body of the model it is shown on.
    for (auto& [name, item] : items) {
      if (!IsWorn(item) || (!only.empty() && only != name)) continue;
      for (int l = 0; l < int(item.levels.size()); ++l) {
        Page p{out / "items" / (name + " L" + std::to_string(l) + ".png"), only.empty() ? 9 : 5, {}, {}};
        for (int i = 1; i <= item.CountAtSheetLevel(l); ++i) {
          Outfit o;
          o.SheetLevel = l;
          o.Model = LookFor(l, i, SaltOf(name)).Model;
          o.Chosen[name] = i;
          p.Cells.push_back(o);
          p.Labels.push_back(item.ItemSprite(l, i));
        }
        pages.push_back(p);
      }
    }
    if (list) {
      // The outfits of the looks and events pages, one line each: what each cell wears.
      for (auto& p : pages) {
        if (p.Path.parent_path() != out) continue;
        for (size_t i = 0; i < p.Cells.size(); ++i) {
          std::string line = p.Path.stem().string() + " " + p.Labels[i] + " outfit " + std::to_string(i % 6 + 1) + ":";
          for (auto& [category, index] : p.Cells[i].Chosen) line += " " + category + " " + std::to_string(index) + ",";
          std::printf("%s\n", line.c_str());
        }
      }
    }
    ParallelFor(pages.size(), 8, [&](size_t i) { Grid(pages[i].Path, pages[i].Cols, pages[i].Cells, pages[i].Labels); });
    std::printf("dazzle-contact-sheet: %zu pages in %s\n", pages.size(), out.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
