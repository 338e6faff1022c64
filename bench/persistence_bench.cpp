// Saving and loading the save file with 500 unlock records, plain and gzip-compressed, against the
// unavoidable work: pugixml serialising (or parsing) the same document in memory, plus zlib alone.
//
//   save text / load text     our record <-> text (written straight from the record / parsed by pugixml
//                             and walked into the record) against pugixml on a ready-made document /
//                             text, nothing else (goal for the plain text: 1.5x)
//   save file / load file     the whole path (+ the atomic write with its fsyncs / the file read) against
//                             the same baselines, so the table shows what the durable write costs beside
//                             the text
// Each comes plain and with gzip. Baseline and ours take turns in one benchmark; ratio = ours / baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <pugixml.hpp>
#include <string>

#include "bench/Comparison.h"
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

// pugixml writing a ready-made document to text (and zlib packing it).
std::string SerialiseAlone(const pugi::xml_document& _doc, bool _gzip) {
  StringWriter writer;
  _doc.save(writer, "  ");
  return _gzip ? GzipAlone(writer.Text) : writer.Text;
}

// pugixml parsing the text (after zlib unpacks it).
bool ParseAlone(const std::string& _text, const std::string& _packed, bool _gzip) {
  std::string input = _gzip ? GunzipAlone(_packed, _text.size()) : _text;
  pugi::xml_document doc;
  return bool(doc.load_buffer(input.data(), input.size()));
}

const char* Variant(benchmark::State& _state) { return _state.range(0) ? " (gzip)" : " (plain)"; }

void SaveText(benchmark::State& _state) {
  bool gzip = _state.range(0) != 0;
  pugi::xml_document doc;
  doc.load_string(PlainText().c_str());
  game::XMLData record = Record();
  bench::Comparison c(_state, std::string("save text: the save record to XML") + Variant(_state));
  for (auto _ : _state) {
    c.Baseline([&] { benchmark::DoNotOptimize(SerialiseAlone(doc, gzip)); });
    c.Ours([&] {
      std::string text = record.ToXml();
      if (gzip) {
        std::vector<uint8_t> packed = engine::Gzip::Compress(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        benchmark::DoNotOptimize(packed.data());
      }
      benchmark::DoNotOptimize(text.data());
    });
  }
  c.Report({.Ratio = gzip ? 0 : 1.5});
}

void LoadText(benchmark::State& _state) {
  bool gzip = _state.range(0) != 0;
  std::string text = PlainText();
  std::string packedText = GzipAlone(text);
  std::vector<uint8_t> packed = engine::Gzip::Compress(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  std::string bytes = gzip ? std::string(packed.begin(), packed.end()) : text;
  bench::Comparison c(_state, std::string("load text: XML to the save record") + Variant(_state));
  for (auto _ : _state) {
    c.Baseline([&] { benchmark::DoNotOptimize(ParseAlone(text, packedText, gzip)); });
    c.Ours([&] { benchmark::DoNotOptimize(game::XMLData::Parse(bytes).Ok()); });
  }
  c.Report({});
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

void SaveFile(benchmark::State& _state) {
  bool gzip = _state.range(0) != 0;
  SaveFolder folder(gzip);
  pugi::xml_document doc;
  doc.load_string(PlainText().c_str());
  bench::Comparison c(_state, std::string("save file: text, atomic write and fsyncs") + Variant(_state));
  for (auto _ : _state) {
    c.Baseline([&] { benchmark::DoNotOptimize(SerialiseAlone(doc, gzip)); });
    c.Ours([&] { benchmark::DoNotOptimize(game::XMLData::Save().Ok()); });
  }
  c.Report({});
}

void LoadFile(benchmark::State& _state) {
  bool gzip = _state.range(0) != 0;
  SaveFolder folder(gzip);
  std::string text = PlainText();
  std::string packed = GzipAlone(text);
  bench::Comparison c(_state, std::string("load file: read and parse") + Variant(_state));
  for (auto _ : _state) {
    c.Baseline([&] { benchmark::DoNotOptimize(ParseAlone(text, packed, gzip)); });
    c.Ours([&] {
      game::XMLData::Unload();
      benchmark::DoNotOptimize(game::XMLData::IsUnlocked(3, "Category 2", 4));
    });
  }
  c.Report({});
}

}  // namespace

BENCHMARK(SaveText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadText)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
