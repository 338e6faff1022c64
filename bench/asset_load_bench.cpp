// Loading one 2048 x 2048 sheet (a colour JPEG plus its alpha PNG, 8-bit grey as the baker writes them)
// through the asset system as the game does (the sheet loads with the alpha the catalogue pairs with it,
// the two decoding side by side on the workers), against a baseline that reads and decodes the same two
// files with libjpeg-turbo and libpng straight into the files' own layouts (RGB, 8-bit grey), on as many
// threads as the game's pool has. No display is open, so no upload form is made: the ratio is what the
// asset system adds to the decode itself (its reads, its decode targets, the worker hand-off, the
// catalogue and the cache).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/Comparison.h"
#include "bench/SheetDecoder.h"
#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Texture.h"

namespace {

namespace fs = std::filesystem;
constexpr int SIZE = 2048;

// A folder with a sheet that compresses like real art: smooth shapes, not noise.
struct SheetFiles {
  fs::path Dir = fs::temp_directory_path() / ("dazzle-asset-bench-" + std::to_string(::getpid()));
  SheetFiles() {
    fs::create_directories(Dir);
    auto colour = engine::Texture::Create(SIZE, SIZE, engine::TextureFormat::RGB24).Value();
    auto alpha = engine::Texture::Create(SIZE, SIZE, engine::TextureFormat::Alpha8).Value();
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        uint8_t r = uint8_t(128 + 127 * std::sin(x * 0.01)), g = uint8_t(128 + 127 * std::cos(y * 0.013));
        colour.SetPixel(x, y, {r, g, uint8_t((x + y) & 255), 255});
        bool inside = ((x / 256) + (y / 256)) % 2 == 0;
        alpha.SetPixel(x, y, {0, 0, 0, uint8_t(inside ? 255 : 0)});
      }
    Save("sheet.jpg", colour.EncodeToJPG(90).Value());
    Save("sheetA.png", alpha.EncodeToPNG().Value());  // an Alpha8 texture is written as 8-bit grey
    std::ofstream(Dir / "sheet.sprites.xml") << "<Sprites><Sprite name=\"All\" x=\"0\" y=\"0\" w=\"2048\" h=\"2048\"/></Sprites>";
    std::ofstream(Dir / "catalogue.xml") << "<Catalogue>"
        "<Asset address=\"Sheet\" type=\"Sprites\" file=\"sheet.jpg\" sprites=\"sheet.sprites.xml\"/>"
        "<Asset address=\"SheetA\" type=\"Texture\" file=\"sheetA.png\"/></Catalogue>";
  }
  ~SheetFiles() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  void Save(const char* _name, const std::vector<uint8_t>& _bytes) {
    std::ofstream(Dir / _name, std::ios::binary).write(reinterpret_cast<const char*>(_bytes.data()), long(_bytes.size()));
  }
};

void BM_SheetLoad(benchmark::State& _state) {
  SheetFiles files;
  engine::Log::SetTerminalEnabled(false);
  engine::SceneManager::Init();
  engine::FrameLoop::Reset();
  engine::Engine::InstallSystems();
  engine::Assets::Init(files.Dir.string());
  std::vector<std::string> paths{(files.Dir / "sheet.jpg").string(), (files.Dir / "sheetA.png").string()};
  bench::Comparison c(_state, "asset load: a 2048 sheet and its alpha through the asset system");
  for (auto _ : _state) {
    c.Baseline([&] {
      if (!bench::SheetDecoder::DecodeAll(paths, bench::SheetDecoder::GameWorkerThreads()))
        _state.SkipWithError("the sheet did not decode");
    });
    c.Ours([&] {
      auto sheet = engine::Assets::Load("Sheet", engine::AssetType::Sprites);
      while (!sheet.IsDone()) engine::TaskScheduler::RunUpdatePhase();
      auto loaded = std::static_pointer_cast<engine::SpriteSheet>(sheet.Result());
      if (!loaded->Alpha) _state.SkipWithError("the sheet came without its alpha");
      benchmark::DoNotOptimize(loaded);
      engine::Assets::Release("Sheet");
    });
  }
  engine::Assets::Shutdown();
  engine::SceneManager::Shutdown();
  c.Report({});
}

}  // namespace

BENCHMARK(BM_SheetLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
