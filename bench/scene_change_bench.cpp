// A scene change between two scenes of realistic size: each scene's controller loads two item atlases in
// its awake point (as the item layers do) and releases them when it is left. The baseline only decodes
// the same four sheets (colour JPEG plus alpha PNG each) with libjpeg-turbo and libpng. The ratio shows
// what the change adds: unloading and loading scenes, the points, the sprite manager and the asset system.
// The game logs each change's " loaded in " time; the benchmark reports its median as a counter.
#include <benchmark/benchmark.h>
#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/File.h"
#include "game/GameApp.h"
#include "game/assets/SpriteManager.h"
#include "game/core/GameScene.h"
#include "game/core/TransitionManager.h"

namespace {

namespace fs = std::filesystem;
const fs::path CONTENT = DAZZLE_CONTENT_BUILD_DIR;
const char* const SHEETS_A[] = {"Rochie L0 0", "Bluza L0 0"};
const char* const SHEETS_B[] = {"Fusta L0 0", "Pantofi L0 0"};

// A scene controller that loads two item atlases under its tag and releases the tag when left.
class AtlasScene : public game::GameScene {
 public:
  std::string tag, first, second;
  void Visit(engine::FieldVisitor& _v) override {
    _v.Field("tag", tag);
    _v.Field("first", first);
    _v.Field("second", second);
  }

 protected:
  engine::Task<> AwakePoint() override { return Load(first, second, tag); }
  engine::Task<> ExitPoint() override {
    game::SpriteManager::ReleaseAtlasesWithTag(tag);
    co_return;
  }

 private:
  static engine::Task<> Load(std::string _a, std::string _b, std::string _tag) {
    std::vector<game::LoadRequest> ra{game::LoadRequest{_a, _a + "A"}};
    std::vector<game::LoadRequest> rb{game::LoadRequest{_b, _b + "A"}};
    co_await game::SpriteManager::LoadAtlas(_a, _tag, ra);
    co_await game::SpriteManager::LoadAtlas(_b, _tag, rb);
  }
};

// A content folder of the build's baked art with two bench scenes and a main scene of managers.
fs::path MakeContent() {
  fs::path dir = fs::temp_directory_path() / "dazzle-scene-bench";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::create_directory_symlink(CONTENT / "baked", dir / "baked");
  auto scene = [&](const char* _name, const char* _tag, const char* const* _sheets) {
    std::ofstream(dir / (std::string(_name) + ".xml"))
        << "<Scene><Object name=\"" << _name << "\"><AtlasScene tag=\"" << _tag << "\" first=\"" << _sheets[0]
        << "\" second=\"" << _sheets[1] << "\"/></Object></Scene>";
  };
  scene("Scene A", "Makeup", SHEETS_A);
  scene("Scene B", "Dressup", SHEETS_B);
  std::ofstream(dir / "Main.xml") << "<Scene><Object name=\"Managers\"><GameManager/><TransitionManager sceneToLoadOnStart=\"Scene A\"/>"
                                     "<SpriteManager/></Object></Scene>";
  std::ofstream(dir / "catalogue.xml") << "<Catalogue><Asset address=\"Scene A\" type=\"Scene\" file=\"Scene A.xml\"/>"
                                          "<Asset address=\"Scene B\" type=\"Scene\" file=\"Scene B.xml\"/></Catalogue>";
  return dir;
}

void Run(engine::Task<>& _t) {
  while (!_t.IsDone()) engine::FrameLoop::RunFrame(1.f / 60.f);
}

void BM_SceneChangeWithTwoItemAtlases(benchmark::State& _state) {
  engine::Log::SetTerminalEnabled(false);
  fs::path dir = MakeContent();
  engine::SceneManager::Init();
  engine::FrameLoop::Reset();
  engine::Engine::InstallSystems();
  engine::Time::SetFixedDelta(1.f / 60.f);
  game::GameApp::RegisterAllComponents();
  engine::ComponentRegistry::Register<AtlasScene>("AtlasScene");
  engine::Assets::Init(dir.string());
  engine::SceneDocument::Load((dir / "Main.xml").string())->InstantiateInto(engine::SceneManager::MainScene());
  engine::FrameLoop::RunFrame(1.f / 60.f);
  std::vector<double> logged;
  int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view _line) {
    std::string plain = engine::Log::StripTags(_line);
    if (auto at = plain.find(" loaded in "); at != std::string::npos) logged.push_back(std::stod(plain.substr(at + 11)));
  });
  // The first frame starts the change into Scene A; wait for it to end.
  for (int i = 0; i < 10000 && game::TransitionManager::Loading(); ++i) engine::FrameLoop::RunFrame(1.f / 60.f);
  bool toB = true;
  for (auto _ : _state) {
    auto t = game::TransitionManager::LoadScene(toB ? "Scene B" : "Scene A", false, false);
    Run(t);
    if (t.IsFailed()) {
      _state.SkipWithError("the scene change failed");
      break;
    }
    toB = !toB;
  }
  engine::Log::RemoveSink(sink);
  std::sort(logged.begin(), logged.end());
  if (!logged.empty()) _state.counters["logged_ms_median"] = logged[logged.size() / 2];
  engine::SceneManager::Shutdown();
  engine::Assets::Shutdown();
  engine::Time::SetFixedDelta(0);
}
BENCHMARK(BM_SceneChangeWithTwoItemAtlases)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeTwoItemAtlasesBaseline(benchmark::State& _state) {
  tjhandle tj = tjInitDecompress();
  std::vector<uint8_t> pixels, grey;
  bool toB = true;
  for (auto _ : _state) {
    for (const char* const* sheets : {toB ? SHEETS_B : SHEETS_A}) {
      for (int i = 0; i < 2; ++i) {
        fs::path base = CONTENT / "baked/sheets" / sheets[i];
        auto j = engine::File::ReadAll(base.string() + ".jpg").Value();
        int w = 0, h = 0, sub = 0, cs = 0;
        tjDecompressHeader3(tj, j.data(), (unsigned long)j.size(), &w, &h, &sub, &cs);
        pixels.resize(size_t(w) * h * 3);
        tjDecompress2(tj, j.data(), (unsigned long)j.size(), pixels.data(), w, 0, h, TJPF_RGB, 0);
        auto p = engine::File::ReadAll(base.string() + "A.png").Value();
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, p.data(), p.size());
        image.format = PNG_FORMAT_GRAY;
        grey.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::DoNotOptimize(grey.data());
      }
    }
    toB = !toB;
  }
  tjDestroy(tj);
}
BENCHMARK(BM_DecodeTwoItemAtlasesBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
