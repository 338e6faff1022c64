// Saving and loading the save file with 500 unlock records, plain and gzip-compressed, against the
// unavoidable work: pugixml serialising (or parsing) the same document in memory, plus zlib alone.
//
//   Baseline/Serialise, Baseline/Parse     pugixml on a ready-made document / text, nothing else
//   XMLData/ToXml, XMLData/FromXml         our record <-> text (building or walking the document)
//   XMLData/Save, XMLData/Load             the whole path: + atomic write with fsync / file read
// Each has a /1 variant with gzip. Ratio = ours / baseline of the same variant.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/Gzip.h"
#include "game/data/DataSettings.h"
#include "game/data/XMLData.h"

namespace {

const int UNLOCK_RECORDS = 500;

// 7 tables x 10 categories, unlocks spread over them: 500 <Unlock> elements in all.
game::XMLData Record() {
  game::XMLData d;
  for (int i = 0; i < UNLOCK_RECORDS; ++i) {
    int level = i % 7, category = (i / 7) % 10;
    if (d.Levels.size() <= size_t(level)) d.Levels.push_back({level, {}});
    auto& categories = d.Levels[size_t(level)].Categories;
    if (categories.size() <= size_t(category)) categories.push_back({"Category " + std::to_string(category), {}});
    categories[size_t(category)].Unlocks.push_back(i + 1);
  }
  return d;
}

class StringWriter : public pugi::xml_writer {
 public:
  std::string Text;
  void write(const void* _data, size_t _size) override { Text.append(static_cast<const char*>(_data), _size); }
};

// zlib alone, in the gzip format the file uses.
std::string GzipAlone(const std::string& _text) {
  z_stream zs{};
  deflateInit2(&zs, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&zs, uLong(_text.size())) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(_text.data()));
  zs.avail_in = uInt(_text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

std::string GunzipAlone(const std::string& _packed, size_t _size) {
  std::string out(_size, '\0');
  z_stream zs{};
  inflateInit2(&zs, 15 + 16);
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(_packed.data()));
  zs.avail_in = uInt(_packed.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = uInt(out.size());
  inflate(&zs, Z_FINISH);
  inflateEnd(&zs);
  return out;
}

std::string PlainText() { return Record().ToXml(); }

void Baseline_Serialise(benchmark::State& _state) {
  pugi::xml_document doc;
  doc.load_string(PlainText().c_str());
  for (auto _ : _state) {
    StringWriter writer;
    doc.save(writer, "  ");
    if (_state.range(0)) writer.Text = GzipAlone(writer.Text);
    benchmark::DoNotOptimize(writer.Text.data());
  }
}

void Baseline_Parse(benchmark::State& _state) {
  std::string text = PlainText();
  std::string packed = GzipAlone(text);
  for (auto _ : _state) {
    std::string input = _state.range(0) ? GunzipAlone(packed, text.size()) : text;
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_buffer(input.data(), input.size()));
  }
}

void XMLData_ToXml(benchmark::State& _state) {
  game::XMLData record = Record();
  for (auto _ : _state) {
    std::string text = record.ToXml();
    if (_state.range(0)) {
      std::vector<uint8_t> packed = engine::Gzip::Compress(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
      benchmark::DoNotOptimize(packed.data());
    }
    benchmark::DoNotOptimize(text.data());
  }
}

void XMLData_FromXml(benchmark::State& _state) {
  std::string text = PlainText();
  std::vector<uint8_t> packed = engine::Gzip::Compress(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  std::string bytes = _state.range(0) ? std::string(packed.begin(), packed.end()) : text;
  for (auto _ : _state) benchmark::DoNotOptimize(game::XMLData::Parse(bytes).Ok());
}

// The static record, in a folder of its own, filled through the same calls the game makes.
class SaveFolder {
 public:
  explicit SaveFolder(bool _compressed) {
    folder = std::filesystem::temp_directory_path() / ("dazzle-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Log::SetTerminalEnabled(false);
    game::DataSettings::SetDataFolder(folder);
    game::DataSettings::SetHideData(_compressed);
    game::XMLData::Unload();
    for (int i = 0; i < UNLOCK_RECORDS; ++i)
      game::XMLData::SetLockStatus(i % 7, "Category " + std::to_string((i / 7) % 10), i + 1, false);
    (void)game::XMLData::Save();
  }
  ~SaveFolder() {
    game::XMLData::Unload();
    std::filesystem::remove_all(folder);
  }

 private:
  std::filesystem::path folder;
};

void XMLData_Save(benchmark::State& _state) {
  SaveFolder folder(_state.range(0) != 0);
  for (auto _ : _state) benchmark::DoNotOptimize(game::XMLData::Save().Ok());
}

void XMLData_Load(benchmark::State& _state) {
  SaveFolder folder(_state.range(0) != 0);
  for (auto _ : _state) {
    game::XMLData::Unload();
    benchmark::DoNotOptimize(game::XMLData::IsUnlocked(3, "Category 2", 4));
  }
}

}  // namespace

BENCHMARK(Baseline_Serialise)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(XMLData_ToXml)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(XMLData_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Baseline_Parse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(XMLData_FromXml)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(XMLData_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
