// Sections: the content, the scene, the comparison.
//
// Switching the item picker between two categories of 18 items each (Events, 6 per page, two of each
// priced so their badges show): the step that shows a category's thumbnails, reusing the 18 it has. The
// baseline does the work such a switch cannot avoid: the same 18 sprites, their names known beforehand,
// set on the same 18 thumbnail images through the sprite manager. The switch must make no object (the
// live object count is checked every iteration) and cost at most 1.5x the baseline. Its heap
// allocations are counted (app/AllocationCount counts every operator new) and shown beside its time.
#include <benchmark/benchmark.h>

#include <unistd.h>


#include <atomic>
#include <cstdlib>
#include <new>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AllocationCount.h"
#include "bench/Comparison.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/ComponentSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/io/Texture.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "game/GameComponents.h"
#include "game/assets/SpriteManager.h"
#include "game/core/GameManager.h"
#include "game/data/LockManager.h"
#include "game/styling/ItemBuilder.h"

namespace {

// The sprite entries, the baseline's names and the thumbnail loop all run from 1 to this number.
// The item configs carry the same 18 as literal text in EventsCount, so both have to change
// together.
constexpr int ITEMS = 18;
// Each name serves as config address, sheet prefix, atlas key and object name under Character. The
// lock text and the canvas markup spell the names out again, so a rename has to reach those too.
const char* const CATEGORIES[] = {"Rochie", "Fusta"};

// ---- the content ----

class Content {
 public:
  // Writes a complete asset folder, with the process id in its name so that two runs at once don't
  // share files. Each category adds its catalogue entries as its files are written, and the
  // catalogue itself goes out last, when the text is complete.
  Content() : dir(std::filesystem::temp_directory_path() / ("dazzle-picker-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
    std::string catalogue = "<Catalogue>\n";
    for (const char* name : CATEGORIES) {
      std::string n = name;
      // The patterns have to agree with the names written below: with $ as level 0 and # as index
      // 1, the thumbnail pattern gives "Rochie 0 1 Thumb", and the sheet pattern gives "Rochie L0
      // 0" for the single sheet.
      Write("items/" + n + ".xml",
            "<Item tag=\"Dressup\" hasDefault=\"false\" defaultName=\"\" indexWildcard=\"#\" levelWildcard=\"$\" "
            "typeWildcard=\"%\" sceneWildcard=\"@\" statusWildcard=\"!\" itemPattern=\"" + n + " $ #\" thumbnailPattern=\"" +
                n + " $ # Thumb\" buttonPattern=\"" + n + " ! % @\" zoomType=\"Body\" stamp=\"false\"><levels>"
                "<Level SheetPattern=\"" + n + " L0 #\" SheetCount=\"1\" LooksCount=\"0\" EventsCount=\"18\" AlbumCount=\"0\"/>"
                "</levels></Item>\n");
      catalogue += "<Asset address=\"" + n + "\" type=\"Config\" file=\"items/" + n + ".xml\"/>\n";
      std::string sprites = "<Sprites texture=\"" + n + " L0 0.png\" width=\"256\" height=\"256\">\n";
      // Cells step by 64 x 40 and hold 60 x 36 sprites, so none overlap. Item 1 lands at (64, 0)
      // and item 18 at (128, 160), ending at y = 196, inside the 256 x 256 sheet.
      for (int i = 1; i <= ITEMS; ++i)
        sprites += "<Sprite name=\"" + n + " 0 " + std::to_string(i) + " Thumb\" x=\"" + std::to_string((i % 4) * 64) +
                   "\" y=\"" + std::to_string((i / 4) * 40) + "\" w=\"60\" h=\"36\" pivotX=\"30\" pivotY=\"18\"/>\n";
      Write("sheets/" + n + " L0 0.sprites.xml", sprites + "</Sprites>\n");
      // The size has to match the width and height stated in the sprite list. One encoded image is
      // written twice, as the sheet and as its "A" partner, because the atlas load asks for the
      // pair.
      auto png = engine::Texture::Create(256, 256, engine::TextureFormat::RGB24).Value().EncodeToPNG().Value();
      Write("sheets/" + n + " L0 0.png", std::string(png.begin(), png.end()));
      Write("sheets/" + n + " L0 0A.png", std::string(png.begin(), png.end()));
      catalogue += "<Asset address=\"" + n + " L0 0\" type=\"Sprites\" file=\"sheets/" + n + " L0 0.png\" sprites=\"sheets/" + n +
                   " L0 0.sprites.xml\"/>\n<Asset address=\"" + n + " L0 0A\" type=\"Texture\" file=\"sheets/" + n + " L0 0A.png\"/>\n";
    }
    Write("templates/Page.xml", R"(<Template><Object name="Page"><RectTransform sizeDelta="760 120"/>
      <HorizontalLayoutGroup/></Object></Template>)");
    // The toggle's target graphic is the Picture child, not the Image on the root. SetSprites
    // casts that target to Image unchecked, so Picture has to keep an Image as its graphic.
    Write("templates/Thumbnail.xml", R"(<Template><Object name="Thumbnail">
      <RectTransform sizeDelta="120 120"/><Image/><Toggle targetGraphic="Thumbnail/Picture" checkGraphic="Thumbnail/Check"/>
      <Object name="Picture"><Image/></Object>
      <Object name="Lock"><Image/><Object name="Price"><Text/></Object></Object>
      <Object name="Check"><Image/></Object></Object></Template>)");
    catalogue += "<Asset address=\"Page\" type=\"Template\" file=\"templates/Page.xml\"/>\n"
                 "<Asset address=\"Thumbnail\" type=\"Template\" file=\"templates/Thumbnail.xml\"/>\n";
    Write("catalogue.xml", catalogue + "</Catalogue>\n");
  }
  ~Content() {
    // The error_code overload reports a failed removal without throwing, as an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string Dir() const { return dir.string(); }

 private:
  // Parent folders are made first because ofstream doesn't create them. Binary mode keeps the PNG
  // bytes unchanged, and the temporary stream closes at the end of its statement, so the file is
  // flushed before the next step.
  void Write(const std::string& _relative, const std::string& _text) {
    auto p = dir / _relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << _text;
  }
  std::filesystem::path dir;
};

// ---- the scene ----

struct Scene {
  // Declared first so that the folder is written before the constructor body passes it to
  // Assets::Init.
  Content content;
  game::ItemBuilder* items = nullptr;
  // Indexed like CATEGORIES and names: the same number picks the layer, the atlas key and the
  // sprite names.
  game::Category categories[2];
  // Per category, the 18 sprite names the baseline sets, built beforehand.
  std::vector<std::string> names[2];

  // The order matters: engine state is reset, component types are registered, then assets, session
  // and lock tables are set up, and only then is the markup that relies on them instantiated. A
  // failed step throws, so no timing starts on a half-built scene.
  Scene() {
    engine::Log::SetTerminalEnabled(false);
    engine::SceneManager::Init();
    engine::FrameLoop::Reset();
    engine::ComponentSystem::Reset();
    engine::Time::Reset();
    engine::Time::SetFixedDelta(1.f / 60.f);
    engine::Screen::Set(1080, 1920, {0, 0, 1080, 1920}, 1920);
    engine::TaskScheduler::Reset();
    engine::Engine::InstallSystems();
    engine::RegisterRenderComponents();
    engine::Engine::RegisterComponents();
    engine::RegisterUiComponents();
    game::RegisterGameComponents();
    engine::Assets::Init(content.Dir());
    auto session = std::make_shared<game::Session>();
    // Events is the one type with a count above zero in the item configs; their looks and album
    // counts are 0.
    session->Type = game::GameType::Events;
    session->Level = 1;
    session->Scene = game::GameSceneType::Dressup;
    game::GameManager::Session = session;
    std::vector<game::TableText> locks(8);
    locks[0].Text = "Rochie, 100 4 11\nFusta, 60 2 17";
    if (!game::LockManager::Build(locks)) throw std::runtime_error("lock tables");

    engine::GameObject::Create("Managers")->AddComponent<game::SpriteManager>();
    for (const char* name : CATEGORIES) {
      std::string n = name;
      auto load = game::SpriteManager::LoadAtlas(n, "Dressup", {{n + " L0 0", n + " L0 0A"}});
      // Loading finishes over several frames, so the loop drives them by hand. The cap of 10000
      // frames, about 167 seconds of game time at 1/60 each, turns a stuck load into an exception
      // instead of a hang.
      for (int i = 0; i < 10000 && !load.IsDone(); ++i) engine::FrameLoop::RunFrame(1.f / 60.f);
      if (!load.IsDone() || load.IsFailed()) throw std::runtime_error("sheet load of " + n);
    }
    engine::GameObject* canvas = engine::SceneDocument::Parse(R"(<Template><Object name="Canvas">
      <RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/><Canvas/>
      <Object name="Character"><RectTransform sizeDelta="600 1200"/>
        <Object name="Rochie"><Image/><ItemLayer item="Rochie"/></Object>
        <Object name="Fusta"><Image/><ItemLayer item="Fusta"/></Object></Object>
      <Object name="Item Builder"><RectTransform sizeDelta="800 200"/><CanvasGroup/>
        <ItemBuilder scroller="Canvas/Item Builder/Scroller" group="Canvas/Item Builder" pageTemplate="Page"
            toggleTemplate="Thumbnail" toggleGroup="Canvas/Item Builder/Items" extraToggleGroup="Canvas/Item Builder/Extra"
            extendTime="0.3" extendedPosition="0 300" retractedPosition="0 -300"/>
        <Object name="Items"><ToggleGroup allowSwitchOff="true"/></Object>
        <Object name="Extra"><ToggleGroup allowSwitchOff="true"/></Object>
        <Object name="Scroller"><RectTransform sizeDelta="760 120"/><Image/><RectMask/>
          <HorizontalPagedScroll content="Canvas/Item Builder/Scroller/Content" vertical="false"/>
          <Object name="Content"><RectTransform anchorMin="0 0" anchorMax="0 1" pivot="0 0.5" sizeDelta="0 0"/>
            <HorizontalLayoutGroup/><ContentSizeFitter horizontalFit="PreferredSize"/></Object></Object>
      </Object></Object></Template>)", "bench/picker.xml")->Instantiate(nullptr);
    items = canvas->Find("Item Builder")->GetComponent<game::ItemBuilder>();
    for (int c = 0; c < 2; ++c) {
      categories[c].Layer = canvas->Find(std::string("Character/") + CATEGORIES[c])->GetComponent<game::ItemLayer>();
      // Item i is stored at index i - 1, so "Rochie 0 1 Thumb" is names[0][0].
      for (int i = 1; i <= ITEMS; ++i) names[c].push_back(std::string(CATEGORIES[c]) + " 0 " + std::to_string(i) + " Thumb");
    }
    Show(0);  // makes the 18 thumbnails once; every switch after reuses them
    engine::FrameLoop::RunFrame(1.f / 60.f);
  }
  // This body runs before the content member is destroyed, so the asset folder still exists while
  // the scenes and assets shut down. The session and lock tables are static and would otherwise
  // outlive the scene.
  ~Scene() {
    engine::SceneManager::Shutdown();
    engine::Assets::Shutdown();
    game::GameManager::Session = nullptr;
    game::LockManager::Clear();
  }

  // What the open sequence does for a category once the picker is retracted: Build sets the category
  // (its sequence never runs here, as no frame does), then the thumbnails are shown.
  void Show(int _category) {
    // Build has to come first: GenerateToggles takes no argument and works on the category already
    // set.
    items->Build(categories[_category]);
    items->GenerateToggles();
  }
  // Needs the thumbnails to exist already, which the constructor's Show(0) sees to. ThumbnailAt
  // counts from 1 and the names from 0, so thumbnail 18 takes names[...][17].
  void SetSprites(int _category) {
    for (int p = 1; p <= ITEMS; ++p)
      game::SpriteManager::SetSprite(static_cast<engine::Image*>(items->ThumbnailAt(p)->TargetGraphic()),
                                     CATEGORIES[_category], names[_category][size_t(p - 1)]);
  }
};

// ---- the comparison ----

void BM_PickerSwitch(benchmark::State& _state) {
  // The library may call this function several times while it settles on an iteration count; the
  // static keeps one scene for all of those calls.
  static Scene scene;
  bench::Comparison c(_state, "item picker: switch between two categories of 18");
  // Taken after the scene is built, so the reused thumbnails are already part of the count.
  size_t objects = engine::Object::LiveCount();
  int category = 0;
  long long allocated = 0, switches = 0;
  for (auto _ : _state) {
    // Flips between 1 and 0, and both sides of one iteration work on the same category.
    category = 1 - category;
    c.Baseline([&] { scene.SetSprites(category); });
    // Build's own sequence is set up outside the timing: only the switch of the thumbnails is compared.
    scene.items->Build(scene.categories[category]);
    // The two readings enclose only our side, which keeps the allocations of Build and of the
    // baseline out of the total.
    long long before = AllocationCount();
    c.Ours([&] { scene.items->GenerateToggles(); });
    allocated += AllocationCount() - before;
    ++switches;
    if (engine::Object::LiveCount() != objects) {
      // SkipWithError only marks the run as failed; the break is what leaves the loop.
      _state.SkipWithError("the switch made or destroyed objects");
      break;
    }
  }
  // Converted to double before subtracting, so a net loss of two objects shows as -2 instead of
  // wrapping round as an unsigned value.
  _state.counters["objects_made"] = double(engine::Object::LiveCount()) - double(objects);
  // An average per switch: 36 allocations over 12 switches would show as 3. The check avoids
  // dividing by zero when the loop never ran.
  c.CountAllocations(switches ? double(allocated) / double(switches) : 0);
  c.Report({.Ratio = 1.5});
}
BENCHMARK(BM_PickerSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
