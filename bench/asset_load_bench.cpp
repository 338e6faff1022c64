// Loading one 2048 x 2048 sheet (a colour JPEG plus its alpha PNG) through the asset system, against a
// baseline that only decodes the same two files with libjpeg-turbo and libpng. The ratio is what the
// asset system adds: reading the files, the worker hand-off, the catalogue and the cache.
#include <benchmark/benchmark.h>
#include <png.h>
#include <turbojpeg.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/File.h"
#include "engine/io/Texture.h"

namespace {

namespace fs = std::filesystem;
constexpr int SIZE = 2048;

// A folder with a sheet that compresses like real art: smooth shapes, not noise.
struct SheetFiles {
  fs::path Dir = fs::temp_directory_path() / "dazzle-asset-bench";
  SheetFiles() {
    fs::create_directories(Dir);
    auto colour = engine::Texture::Create(SIZE, SIZE, engine::TextureFormat::RGB24).Value();
    auto alpha = engine::Texture::Create(SIZE, SIZE, engine::TextureFormat::RGB24).Value();
    for (int y = 0; y < SIZE; ++y)
      for (int x = 0; x < SIZE; ++x) {
        uint8_t r = uint8_t(128 + 127 * std::sin(x * 0.01)), g = uint8_t(128 + 127 * std::cos(y * 0.013));
        colour.SetPixel(x, y, {r, g, uint8_t((x + y) & 255), 255});
        bool inside = ((x / 256) + (y / 256)) % 2 == 0;
        uint8_t a = inside ? 255 : 0;
        alpha.SetPixel(x, y, {a, a, a, 255});
      }
    Save("sheet.jpg", colour.EncodeToJPG(90).Value());
    Save("sheetA.png", alpha.EncodeToPNG().Value());
    std::ofstream(Dir / "sheet.sprites.xml") << "<Sprites><Sprite name=\"All\" x=\"0\" y=\"0\" w=\"2048\" h=\"2048\"/></Sprites>";
    std::ofstream(Dir / "catalogue.xml") << "<Catalogue>"
        "<Asset address=\"Sheet\" type=\"Sprites\" file=\"sheet.jpg\" sprites=\"sheet.sprites.xml\"/>"
        "<Asset address=\"SheetA\" type=\"Texture\" file=\"sheetA.png\"/></Catalogue>";
  }
  void Save(const char* _name, const std::vector<uint8_t>& _bytes) {
    std::ofstream(Dir / _name, std::ios::binary).write(reinterpret_cast<const char*>(_bytes.data()), long(_bytes.size()));
  }
};

SheetFiles& Files() {
  static SheetFiles files;
  return files;
}

void BM_SheetThroughAssetSystem(benchmark::State& _state) {
  engine::Log::SetTerminalEnabled(false);
  engine::SceneManager::Init();
  engine::FrameLoop::Reset();
  engine::Engine::InstallSystems();
  engine::Assets::Init(Files().Dir.string());
  for (auto _ : _state) {
    auto sheet = engine::Assets::Load("Sheet", engine::AssetType::Sprites);
    auto alpha = engine::Assets::LoadTexture("SheetA");
    while (!sheet.IsDone() || !alpha.IsDone()) engine::TaskScheduler::RunUpdatePhase();
    benchmark::DoNotOptimize(sheet.Result());
    benchmark::DoNotOptimize(alpha.Result());
    engine::Assets::Release("Sheet");
    engine::Assets::Release("SheetA");
  }
  engine::Assets::Shutdown();
  engine::SceneManager::Shutdown();
}
BENCHMARK(BM_SheetThroughAssetSystem)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SheetDecodeBaseline(benchmark::State& _state) {
  auto jpeg = engine::File::ReadAll(Files().Dir / "sheet.jpg").Value();
  auto png = engine::File::ReadAll(Files().Dir / "sheetA.png").Value();
  tjhandle tj = tjInitDecompress();
  std::vector<uint8_t> rgb(size_t(SIZE) * SIZE * 3), grey(size_t(SIZE) * SIZE);
  for (auto _ : _state) {
    // The same files read from disk as the asset system does, then decoded.
    auto j = engine::File::ReadAll(Files().Dir / "sheet.jpg").Value();
    auto p = engine::File::ReadAll(Files().Dir / "sheetA.png").Value();
    tjDecompress2(tj, j.data(), (unsigned long)j.size(), rgb.data(), SIZE, 0, SIZE, TJPF_RGB, 0);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    png_image_begin_read_from_memory(&image, p.data(), p.size());
    image.format = PNG_FORMAT_GRAY;
    png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr);
    benchmark::DoNotOptimize(rgb.data());
    benchmark::DoNotOptimize(grey.data());
  }
  tjDestroy(tj);
}
BENCHMARK(BM_SheetDecodeBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
