/*
 * Turns the authored content into sprite sheets, sounds, fonts and a catalogue that lists them.
 * Bake loads items, levels and fonts, MakeGroups turns them into groups of drawing jobs, and Draw
 * runs the jobs on threads and puts the sprites back in job order for packing. Worker stages write
 * to a slot of their own per index. Faults from drawing are gathered and thrown together, and so
 * are those from packing, both before the catalogue is written. Only narrows what is made, and the
 * merging and clean-up at the end depend on whether it is empty.
 */
#include "tools/bake/Baker.h"

// Index: loading the authored entries - the sheet groups (items, Defaults, Runtime, End Screen
// Backgrounds, UI, Backgrounds) - drawing on worker threads - packing and writing - sounds and fonts -
// the baked catalogue and clean-up.

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "tools/art/CategoryArt.h"
#include "tools/art/FixedArt.h"
#include "tools/art/Render.h"
#include "tools/art/Text.h"
#include "tools/audio/Sounds.h"
#include "tools/common/Catalogue.h"
#include "tools/common/ContentError.h"
#include "tools/common/Files.h"
#include "tools/common/ItemConfig.h"
#include "tools/common/LevelData.h"
#include "tools/common/ParallelFor.h"
#include "tools/common/XmlFile.h"
#include "tools/sheets/SheetBuilder.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

const char* SHEETS_FOLDER = "baked/sheets";
const char* AUDIO_FOLDER = "baked/audio";
const char* FONTS_FOLDER = "fonts";

using RenderFn = std::function<std::vector<SpriteImage>()>;

// Groups may share a Key: the levels of an item all use the item's name and the UI sheets all use
// UI, so one name in Only selects the lot.
struct Group {
  std::string Key;  // what --only names
  SheetGroup Sheet;
  std::vector<RenderFn> Jobs;
};

std::vector<ItemConfig> LoadItems(const BakeOptions& _o, const Catalogue& _catalogue) {
  std::vector<ItemConfig> items;
  for (auto& a : _catalogue.Assets) {
    if (a.Type != "Config") continue;
    XmlFile file(_o.Content / a.File, "content/" + a.File);
    // A Config asset with another root element is not an item and is passed over. Items keep the
    // catalogue's order.
    if (std::string(file.Root().name()) != "Item") continue;
    items.push_back(ItemConfig::Load(file, a.Address));
  }
  return items;
}

void AddSingles(Group& _g, std::vector<SpriteJob> _jobs) {
  for (auto& j : _jobs) {
    // The job keeps its own copy of the render function, since _jobs is gone by the time Draw runs
    // it.
    auto render = j.Render;
    _g.Jobs.push_back([render] { return std::vector<SpriteImage>{render()}; });
  }
}

Group ItemGroup(const ItemConfig& _item, int _level) {
  const auto& lv = _item.levels[size_t(_level)];
  std::string where = _item.File + ":" + std::to_string(lv.Line);
  const CategoryArt* art = FindCategoryArt(_item.Name);
  if (!art) throw ContentError(_item.File, _item.Line, "there is no drawing for the category " + _item.Name);
  int count = _item.CountAtSheetLevel(_level);
  if (count <= 0) throw ContentError(_item.File, lv.Line, "this level names sheets but offers no items");
  Group g;
  g.Key = _item.Name;
  g.Sheet.Label = _item.Name + " level " + std::to_string(_level);
  g.Sheet.SheetName = [item = _item, _level](int s) { return item.SheetName(_level, s); };
  g.Sheet.ExpectedSheets = lv.SheetCount;
  g.Sheet.ExpectationSource = where;
  unsigned salt = SaltOf(_item.Name);
  for (int i = 1; i <= count; ++i) {
    std::string itemName = _item.ItemSprite(_level, i), thumbName = _item.ThumbnailSprite(_level, i);
    std::string category = _item.Name;
    // The jobs run after this call has returned, hence the copies. art is copied as a pointer, so
    // the drawing behind it has to live until Draw is done.
    g.Jobs.push_back([=] {
      ItemLook look = LookFor(_level, i, salt);
      RenderedItem rendered = RenderItem(category, *art, look, itemName);
      // The thumbnail needs the bounds found while rendering the item, so one job makes both and
      // returns the item first.
      SpriteImage thumb = RenderThumbnail(*art, look, rendered.Bounds, thumbName);
      return std::vector<SpriteImage>{std::move(rendered.Sprite), std::move(thumb)};
    });
  }
  return g;
}

std::vector<CategoryButtonArt> ButtonsOf(const std::vector<ItemConfig>& _items) {
  std::vector<CategoryButtonArt> out;
  for (auto& item : _items) {
    for (bool on : {false, true}) {
      CategoryButtonArt b;
      b.Category = item.Name;
      b.Scene = item.SceneName();
      b.IsOn = on;
      for (const char* type : {"Looks", "Events"}) {
        auto name = item.ButtonSprite(on, type, b.Scene);
        // Looks and Events can lead to the same sprite name, which is then kept once. With equal
        // names a button has one entry in Names, otherwise two.
        if (std::find(b.Names.begin(), b.Names.end(), name) == b.Names.end()) b.Names.push_back(name);
      }
      out.push_back(b);
    }
  }
  return out;
}

// Groups come out in a fixed order, and Only is applied at the end. A category without a drawing
// therefore fails even when Only names something else.
std::vector<Group> MakeGroups(const BakeOptions& _o, const std::vector<ItemConfig>& _items, const std::vector<LevelEntry>& _levels) {
  std::vector<Group> groups;
  for (auto& item : _items)
    for (int l = 0; l < int(item.levels.size()); ++l)
      if (item.levels[size_t(l)].SheetPattern) groups.push_back(ItemGroup(item, l));

  Group defaults;
  defaults.Key = "Defaults";
  defaults.Sheet.Label = "Defaults";
  defaults.Sheet.SheetName = [](int s) { return "Defaults" + std::to_string(s); };
  defaults.Sheet.ExpectedSheets = 1;
  std::vector<DefaultArt> defaultArt;
  for (auto& item : _items) {
    if (!item.hasDefault) continue;
    if (!FindCategoryArt(item.Name)) throw ContentError(item.File, item.Line, "there is no drawing for the category " + item.Name);
    defaultArt.push_back({item.Name, item.defaultName});
  }
  AddSingles(defaults, DefaultJobs(defaultArt, LevelNumbers(_levels)));
  groups.push_back(std::move(defaults));

  Group runtime;
  runtime.Key = "Runtime";
  runtime.Sheet.Label = "Runtime";
  runtime.Sheet.SheetName = [](int s) { return "Runtime" + std::to_string(s); };
  runtime.Sheet.ExpectedSheets = 2;
  std::vector<LevelButtonArt> levelArt;
  for (auto& l : _levels) levelArt.push_back({l.Mode, l.Level, l.On, l.Off});
  AddSingles(runtime, RuntimeJobs(levelArt, ButtonsOf(_items)));
  groups.push_back(std::move(runtime));

  Group ends;
  ends.Key = "End Screen Backgrounds";
  ends.Sheet.Label = "End Screen Backgrounds";
  ends.Sheet.SheetName = [](int s) { return "End Screen Backgrounds" + std::to_string(s); };
  ends.Sheet.HasAlpha = false;
  ends.Sheet.ExpectedSheets = 1;
  AddSingles(ends, EndScreenJobs());
  groups.push_back(std::move(ends));

  for (int k = 0; k < UI_SHEETS; ++k) {
    Group ui;
    ui.Key = "UI";
    ui.Sheet.Label = "UI" + std::to_string(k);
    ui.Sheet.SheetName = [k](int) { return "UI" + std::to_string(k); };
    ui.Sheet.ExpectedSheets = 1;
    AddSingles(ui, UiJobs(k));
    groups.push_back(std::move(ui));
  }

  Group backgrounds;
  backgrounds.Key = "Backgrounds";
  backgrounds.Sheet.Label = "Backgrounds";
  backgrounds.Sheet.SheetName = [](int s) { return "Backgrounds" + std::to_string(s); };
  backgrounds.Sheet.HasAlpha = false;
  AddSingles(backgrounds, BackgroundJobs());
  groups.push_back(std::move(backgrounds));

  // An empty Only means everything. A name that matches no Key here is no error, since it may be a
  // sound or Fonts.
  if (!_o.Only.empty())
    groups.erase(std::remove_if(groups.begin(), groups.end(), [&](const Group& g) { return !_o.Only.count(g.Key); }), groups.end());
  return groups;
}

void Draw(std::vector<Group>& _groups, int _threads) {
  struct Slot {
    size_t Group, Job;
  };
  // One flat list over all groups lets a group with many jobs share the threads with small ones.
  // With groups of 2 and 3 jobs, slot 3 is group 1, job 1.
  std::vector<Slot> slots;
  for (size_t g = 0; g < _groups.size(); ++g)
    for (size_t j = 0; j < _groups[g].Jobs.size(); ++j) slots.push_back({g, j});
  std::vector<std::vector<SpriteImage>> results(slots.size());
  // Every fault is collected, so one bake shows an author all of them, in a stable order.
  std::vector<std::string> faults(slots.size());
  ParallelFor(slots.size(), _threads, [&](size_t i) {
    try {
      // Index i belongs to one call, so results and faults need no lock.
      results[i] = _groups[slots[i].Group].Jobs[slots[i].Job]();
    } catch (const std::exception& e) {
      faults[i] = e.what();
    }
  });
  std::string all;
  for (auto& fault : faults)
    if (!fault.empty()) all += (all.empty() ? "" : "\n") + fault;
  // Thrown before a sprite is moved into its group, so nothing has been packed or written yet.
  if (!all.empty()) throw std::runtime_error(all);
  // Back into the groups in job order, whatever order the threads finished in.
  for (size_t i = 0; i < slots.size(); ++i)
    for (auto& s : results[i]) _groups[slots[i].Group].Sheet.Sprites.push_back(std::move(s));
}

}  // namespace

BakeReport Bake(const BakeOptions& _o) {
  auto start = std::chrono::steady_clock::now();
  // hardware_concurrency may return 0 when the count is unknown, which becomes 1 thread. 32 cores
  // give 16, while a positive Threads is taken as it stands.
  int threads = _o.Threads > 0 ? _o.Threads : int(std::max(1u, std::min(16u, std::thread::hardware_concurrency())));
  BakeReport report;

  Catalogue authored = Catalogue::Load(_o.Content / "catalogue.xml", "content/catalogue.xml");
  auto items = LoadItems(_o, authored);
  auto levels = LoadLevels(_o.Content / "levels" / "levels.xml", "content/levels/levels.xml");
  text::LoadFonts((_o.Fonts / "Andika-Regular.ttf").string(), (_o.Fonts / "Andika-Bold.ttf").string());

  auto groups = MakeGroups(_o, items, levels);
  Draw(groups, threads);

  std::vector<std::vector<CatalogueAsset>> perGroup(groups.size());
  std::vector<int> sheetCounts(groups.size());
  std::vector<std::string> faults(groups.size());
  ParallelFor(groups.size(), threads, [&](size_t g) {
    try {
      auto sheets = SheetBuilder::Compose(groups[g].Sheet);
      sheetCounts[g] = int(sheets.size());
      for (auto& sheet : sheets) SheetBuilder::Write(sheet, _o.Out / SHEETS_FOLDER, SHEETS_FOLDER, perGroup[g]);
    } catch (const std::exception& e) {
      faults[g] = e.what();
    }
  });
  std::string allFaults;
  for (auto& fault : faults)
    if (!fault.empty()) allFaults += (allFaults.empty() ? "" : "\n") + fault;
  // Groups that succeeded have written their sheets by now, but the catalogue still has its
  // earlier content.
  if (!allFaults.empty()) throw std::runtime_error(allFaults);
  std::vector<CatalogueAsset> assets;
  for (size_t g = 0; g < groups.size(); ++g) {
    report.Sheets += sheetCounts[g];
    // An alias counts as a sprite: one image with two aliases adds 3.
    for (auto& s : groups[g].Sheet.Sprites) report.Sprites += 1 + int(s.Aliases.size());
    assets.insert(assets.end(), perGroup[g].begin(), perGroup[g].end());
  }

  auto sounds = SoundJobs();
  if (!_o.Only.empty())
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(), [&](const SoundJob& s) { return !_o.Only.count(s.Name); }), sounds.end());
  std::vector<CatalogueAsset> soundAssets(sounds.size());
  ParallelFor(sounds.size(), threads, [&](size_t i) {
    // Each Render builds its own Synth, so the noise state is not shared between threads.
    auto wav = sounds[i].Render().ToWav();
    std::string file = std::string(AUDIO_FOLDER) + "/" + sounds[i].Name + ".wav";
    WriteFileIfChanged(_o.Out / file, wav.data(), wav.size());
    soundAssets[i] = {sounds[i].Name, "AudioClip", file, "", sounds[i].Effect ? "Audio" : "", 0};
  });
  report.Sounds = int(sounds.size());
  assets.insert(assets.end(), soundAssets.begin(), soundAssets.end());

  if (_o.Only.empty() || _o.Only.count("Fonts")) {
    for (auto [address, file] : {std::pair{"Andika", "Andika-Regular.ttf"}, std::pair{"Andika Bold", "Andika-Bold.ttf"}}) {
      auto bytes = ReadBinaryFile(_o.Fonts / file);
      std::string relative = std::string(FONTS_FOLDER) + "/" + file;
      WriteFileIfChanged(_o.Out / relative, bytes.data(), bytes.size());
      assets.push_back({address, "Font", relative, "", "", 0});
    }
  }

  // A partial bake into a folder that holds a full one keeps the entries it did not remake.
  auto catalogueFile = _o.Out / "baked" / "catalogue.xml";
  if (!_o.Only.empty() && fs::exists(catalogueFile)) {
    std::set<std::string> made;
    for (auto& a : assets) made.insert(a.Address);
    // An old entry is kept when its address was not made again and its file still exists. With old
    // entries A and B and a new A, the result is the new A and the old B.
    for (auto& old : Catalogue::Load(catalogueFile).Assets)
      if (!made.count(old.Address) && fs::exists(_o.Out / old.File)) assets.push_back(old);
  }
  // Sorting by address makes the catalogue independent of the order in which the entries were
  // gathered.
  std::sort(assets.begin(), assets.end(), [](const CatalogueAsset& a, const CatalogueAsset& b) { return a.Address < b.Address; });
  Catalogue baked;
  baked.Assets = assets;
  WriteFileIfChanged(catalogueFile, baked.ToXml());

  // Files of an earlier bake that this one no longer makes would linger and mislead; a full bake
  // removes them.
  std::set<fs::path> produced;
  for (auto& a : assets) {
    // Paths are made canonical on both sides, here and in the folder scan, so two spellings of one
    // file compare equal.
    produced.insert(fs::weakly_canonical(_o.Out / a.File));
    if (!a.Sprites.empty()) produced.insert(fs::weakly_canonical(_o.Out / a.Sprites));
  }
  if (_o.Only.empty()) {
    // Just the top level of these two folders is swept; the fonts folder is left alone.
    for (const char* folder : {SHEETS_FOLDER, AUDIO_FOLDER}) {
      if (!fs::exists(_o.Out / folder)) continue;
      for (auto& entry : fs::directory_iterator(_o.Out / folder))
        if (!produced.count(fs::weakly_canonical(entry.path()))) fs::remove(entry.path());
    }
  }
  // The set holds a path once, so a file shared by several assets is counted once. After a partial
  // bake the sum includes the entries carried over.
  for (auto& p : produced) report.Bytes += fs::file_size(p);
  report.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

}  // namespace tools
