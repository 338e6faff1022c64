// dazzle-fuzz-seeds CONTENT_DIR OUT_DIR TARGET...: writes a small seed corpus for each fuzz target into
// OUT_DIR/TARGET/, made the way the game's own files are made, so libFuzzer starts past the file
// signatures and headers instead of guessing them.
//
//   image_decode_fuzz        a colour sheet and an alpha sheet as the baker encodes them, a photo as the
//                            album stores it, RGB and RGBA PNGs as the gallery exports them
//   save_file_fuzz           a save file with unlocks, plain and gzip-compressed
//   album_file_fuzz          an album with photos of both modes and stamps, plain and gzip-compressed
//   lock_table_fuzz          the content's lock tables
//   transparency_table_fuzz  the content's transparency tables
//
// A target it has no seeds for is an error, so a new fuzz target cannot start without samples unnoticed.
// The images are tiny: libFuzzer runs fastest on small inputs, and a few rows already cover every step
// of the decoders.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/io/Gzip.h"
#include "engine/io/Texture.h"
#include "game/data/XMLAlbum.h"
#include "game/data/XMLData.h"
#include "tools/sheets/ImageCodec.h"
#include "tools/sheets/SheetBuilder.h"

namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 24, HEIGHT = 16;

bool Write(const fs::path& _path, std::span<const uint8_t> _bytes) {
  if (engine::IoStatus s = engine::AtomicFile::Write(_path, _bytes); !s) {
    std::fprintf(stderr, "dazzle-fuzz-seeds: %s\n", s.Error().Message.c_str());
    return false;
  }
  return true;
}

// The text as the game writes it, and gzip-compressed as with hidden data.
bool WriteBoth(const fs::path& _folder, const std::string& _name, const std::string& _xml) {
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(_xml.data()), _xml.size());
  return Write(_folder / (_name + ".xml"), bytes) && Write(_folder / (_name + ".gz"), engine::Gzip::Compress(bytes));
}

// A gradient with a soft disc, like a bit of sheet art: every channel varies.
std::vector<uint8_t> Pixels(int _channels) {
  std::vector<uint8_t> p;
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      int dx = x - WIDTH / 2, dy = y - HEIGHT / 2;
      bool inside = dx * dx + dy * dy < 40;
      uint8_t c[4] = {uint8_t(x * 10), uint8_t(y * 15), uint8_t(inside ? 230 : 40), uint8_t(inside ? 255 : x * 8)};
      p.insert(p.end(), c + (_channels == 1 ? 3 : 0), c + (_channels == 1 ? 4 : _channels));
    }
  return p;
}

bool Images(const fs::path& _out) {
  std::vector<uint8_t> rgb = Pixels(3), rgba = Pixels(4), alpha = Pixels(1);
  if (!Write(_out / "sheet.jpg", tools::EncodeJpegRgb(rgb.data(), WIDTH, HEIGHT, tools::SheetBuilder::JPEG_QUALITY)) ||
      !Write(_out / "sheet_alpha.png", tools::EncodePngGray(alpha.data(), WIDTH, HEIGHT)) ||
      !Write(_out / "rgba.png", tools::EncodePngRgba(rgba.data(), WIDTH, HEIGHT)))
    return false;
  auto photo = engine::Texture::Create(WIDTH, HEIGHT, engine::TextureFormat::RGB24);
  auto grey = engine::Texture::Create(WIDTH, HEIGHT, engine::TextureFormat::Alpha8);
  if (!photo || !grey || !photo.Value().LoadRawTextureData(rgb) || !grey.Value().LoadRawTextureData(alpha)) {
    std::fprintf(stderr, "dazzle-fuzz-seeds: cannot make the textures\n");
    return false;
  }
  auto jpeg = photo.Value().EncodeToJPG(game::XMLAlbum::PhotoData::JPEG_QUALITY);
  auto png = photo.Value().EncodeToPNG();
  auto greyJpeg = grey.Value().EncodeToJPG(75);
  if (!jpeg || !png || !greyJpeg) {
    std::fprintf(stderr, "dazzle-fuzz-seeds: the engine's encoders failed\n");
    return false;
  }
  return Write(_out / "photo.jpg", jpeg.Value()) && Write(_out / "rgb.png", png.Value()) &&
         Write(_out / "grey.jpg", greyJpeg.Value());
}

bool SaveFile(const fs::path& _out) {
  game::XMLData data;
  data.music = 0.25f;
  data.coins = 640;
  data.lastLooksUnlocked = 3;
  data.lsLooksTutorial = true;
  data.Levels = {{1, {{"Rochie", {7, 8}}, {"Coafura", {9}}}}, {2, {{"Pantofi", {11}}}}};
  return WriteBoth(_out, "fresh", game::XMLData().ToXml()) && WriteBoth(_out, "played", data.ToXml());
}

bool AlbumFile(const fs::path& _out) {
  game::XMLAlbum album;
  auto looks = std::make_shared<game::XMLAlbum::PhotoData>();
  looks->Name = "Looks 2";
  looks->Lights = 3;
  looks->Filter = 2;
  looks->Stamps = {{"Stele", 4, 120.5f, -80, 1.25f, 30}, {"Inimi", 1, -10, 300, 0.8f, -12.5f}};
  auto events = std::make_shared<game::XMLAlbum::PhotoData>();
  events->Name = "Events 1";
  events->Type = game::GameType::Events;
  album.Photos = {looks, events};
  return WriteBoth(_out, "empty", game::XMLAlbum().ToXml()) && WriteBoth(_out, "photos", album.ToXml());
}

// Every table of the content whose file name starts with _prefix, as authored.
bool Tables(const fs::path& _content, const std::string& _prefix, const fs::path& _out) {
  int copied = 0;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(_content / "tables", ec)) {
    if (!e.is_regular_file() || e.path().filename().string().rfind(_prefix, 0) != 0) continue;
    auto text = engine::File::ReadAll(e.path());
    if (!text || !Write(_out / e.path().filename(), text.Value())) return false;
    ++copied;
  }
  if (copied == 0) std::fprintf(stderr, "dazzle-fuzz-seeds: no \"%s\" files in %s/tables\n", _prefix.c_str(), _content.c_str());
  return copied > 0;
}

}  // namespace

int main(int _argc, char** _argv) {
  if (_argc < 4) {
    std::fprintf(stderr, "usage: dazzle-fuzz-seeds CONTENT_DIR OUT_DIR TARGET...\n");
    return 2;
  }
  engine::Log::SetTerminalEnabled(false);
  fs::path content = _argv[1], out = _argv[2];
  for (int i = 3; i < _argc; ++i) {
    std::string target = _argv[i];
    fs::path folder = out / target;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    bool ok;
    if (target == "image_decode_fuzz") ok = Images(folder);
    else if (target == "save_file_fuzz") ok = SaveFile(folder);
    else if (target == "album_file_fuzz") ok = AlbumFile(folder);
    else if (target == "lock_table_fuzz") ok = Tables(content, "Lock Table", folder);
    else if (target == "transparency_table_fuzz") ok = Tables(content, "Transparency Table", folder);
    else {
      std::fprintf(stderr, "dazzle-fuzz-seeds: no seeds for the fuzz target %s: add them here\n", target.c_str());
      return 1;
    }
    if (!ok) return 1;
  }
  return 0;
}
