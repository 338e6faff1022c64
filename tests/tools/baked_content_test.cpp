// The bake of this build, read the way the game's loaders will read it: catalogue, sheets, sprites,
// alpha textures, item sprites that line up with the body, sounds.
#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <set>

#include "engine/audio/AudioFormat.h"
#include "tests/tools/BakedSheets.h"

namespace tools::testing {
namespace {

// Each search resumes after the text just inserted, so a replacement that itself contains _from is
// not expanded again. _from must not be empty, because an empty string matches at every position
// and the loop would never end.
std::string Replace(std::string _s, const std::string& _from, const std::string& _to) {
  for (size_t at = _s.find(_from); at != std::string::npos; at = _s.find(_from, at + _to.size())) _s.replace(at, _from.size(), _to);
  return _s;
}

// Compares what the catalogue says about each sheet with the pixel size read from the image files
// themselves.
TEST(BakedContent, SheetsFitTheLimitAndMatchTheirTexturesAndAlpha) {
  auto& bake = Baked();
  // A near-empty catalogue would let the loop below pass without checking much.
  ASSERT_GT(bake.Sheets.size(), 20u);
  for (auto& [name, s] : bake.Sheets) {
    int w = 0, h = 0;
    ASSERT_TRUE(JpegSize(ContentBuildDir() / s.File, w, h)) << s.File;
    EXPECT_EQ(w, s.Width) << name;
    EXPECT_EQ(h, s.Height) << name;
    EXPECT_LE(w, 2048) << name;
    EXPECT_LE(h, 2048) << name;
    // An empty Alpha marks an opaque sheet. Otherwise the alpha texture must have the sheet's
    // exact size, because one sprite rectangle addresses both pictures.
    if (!s.Alpha.empty()) {
      auto alpha = ReadGrayPng(ContentBuildDir() / s.Alpha);
      EXPECT_TRUE(alpha.Gray8) << s.Alpha << " is not 8-bit greyscale";
      EXPECT_EQ(alpha.Width, w) << s.Alpha;
      EXPECT_EQ(alpha.Height, h) << s.Alpha;
    }
    for (auto& [sprite, r] : s.Sprites) {
      // A rectangle may touch the sheet's edge but not cross it: X 1928 with W 120 ends at 2048
      // and passes on a sheet 2048 wide.
      EXPECT_TRUE(r.X >= 0 && r.Y >= 0 && r.W > 0 && r.H > 0 && r.X + r.W <= w && r.Y + r.H <= h) << name << ": " << sprite;
    }
  }
}

// The expected names are built from the patterns and counts in the source item files, then looked
// up in the bake, so a sprite the bake left out shows up as a failure.
TEST(BakedContent, EverySpriteTheCatalogueEntriesNameExists) {
  auto& bake = Baked();
  int checked = 0;
  for (auto& e : fs::directory_iterator(SourceDir() / "content" / "items")) {
    pugi::xml_document d;
    ASSERT_TRUE(d.load_file(e.path().c_str())) << e.path();
    auto item = d.child("Item");
    std::string category = e.path().stem().string();
    std::string index = item.attribute("indexWildcard").value(), level = item.attribute("levelWildcard").value();
    std::string type = item.attribute("typeWildcard").value(), scene = item.attribute("sceneWildcard").value();
    std::string status = item.attribute("statusWildcard").value(), tag = item.attribute("tag").value();
    // The level number is the element's position in the file, counted from 0. Levels without a
    // SheetPattern are skipped but still counted, or later levels would look for the wrong names.
    int l = 0;
    for (auto lv : item.child("levels").children("Level")) {
      if (lv.attribute("SheetPattern")) {
        std::vector<std::string> atlas;
        // The same wildcard numbers sheets from 0 here and items from 1 below.
        for (int s = 0; s < lv.attribute("SheetCount").as_int(); ++s)
          atlas.push_back(Replace(lv.attribute("SheetPattern").value(), index, std::to_string(s)));
        for (auto& sheet : atlas) EXPECT_FALSE(bake.Sheets.at(sheet).Alpha.empty()) << sheet << " has no alpha texture";
        // Level 0 serves both events and the album, so the larger of its two counts decides how
        // many items must exist; the other levels use LooksCount.
        int count = l == 0 ? std::max(lv.attribute("EventsCount").as_int(), lv.attribute("AlbumCount").as_int()) : lv.attribute("LooksCount").as_int();
        for (int i = 1; i <= count; ++i) {
          for (const char* pattern : {"itemPattern", "thumbnailPattern"}) {
            auto name = Replace(Replace(item.attribute(pattern).value(), level, std::to_string(l)), index, std::to_string(i));
            EXPECT_NE(bake.Find(atlas, name), nullptr) << category << ": " << name;
            ++checked;
          }
          auto thumb = Replace(Replace(item.attribute("thumbnailPattern").value(), level, std::to_string(l)), index, std::to_string(i));
          // A missing thumbnail has already failed in the pattern loop above, so here it only
          // skips the size check.
          if (auto* sheet = bake.Find(atlas, thumb)) {
            EXPECT_EQ(sheet->Sprites.at(thumb).W, 120) << thumb;
            EXPECT_EQ(sheet->Sprites.at(thumb).H, 120) << thumb;
          }
        }
      }
      ++l;
    }
    if (std::string(item.attribute("hasDefault").value()) == "true") {
      EXPECT_NE(bake.Find({"Defaults0"}, item.attribute("defaultName").value()), nullptr) << category;
    }
    // Four button pictures a category: each mode in its On and Off state, with the scene wildcard
    // filled by the item's tag.
    for (const char* on : {"On", "Off"}) {
      for (const char* mode : {"Looks", "Events"}) {
        auto name = Replace(Replace(Replace(item.attribute("buttonPattern").value(), status, on), type, mode), scene, tag);
        EXPECT_NE(bake.Find({"Runtime0", "Runtime1"}, name), nullptr) << name;
      }
    }
  }
  // Guards against patterns or counts that read as empty, which would leave the loops with nothing
  // to check.
  EXPECT_GT(checked, 1500);
}

TEST(BakedContent, FixedAtlasesHoldWhatTheGameAsksFor) {
  auto& bake = Baked();
  std::vector<std::string> runtime = {"Runtime0", "Runtime1"};
  for (auto& s : runtime) EXPECT_FALSE(bake.Sheets.at(s).Alpha.empty()) << s;
  // Lookups of runtime sprites in these tests name only Runtime0 and Runtime1, so a sprite on a
  // third sheet would not be found.
  EXPECT_EQ(bake.Sheets.count("Runtime2"), 0u);
  std::vector<std::string> names = {"Looks", "Events", "Neutral", "Positive", "Negative", "Text Sprite 0", "Text Sprite 1", "Infinite"};
  for (int k = 1; k <= 5; ++k) {
    names.push_back("Positive" + std::to_string(k));
    names.push_back("Negative" + std::to_string(k));
  }
  for (auto& n : names) EXPECT_NE(bake.Find(runtime, n), nullptr) << n;
  ASSERT_TRUE(bake.Sheets.count("End Screen Backgrounds0"));
  EXPECT_TRUE(bake.Sheets.at("End Screen Backgrounds0").Alpha.empty()) << "end screens are opaque and have no alpha texture";
  for (int k = 1; k <= 6; ++k) EXPECT_NE(bake.Find({"End Screen Backgrounds0"}, "End Screen " + std::to_string(k)), nullptr) << k;
  EXPECT_NE(bake.Find({"Defaults0"}, "Body"), nullptr);
}

// Places an item sprite and the body by their pivots, as the game's layers do, and measures how much of
// the item's solid area lies on the body. A pivot off by even a few dozen pixels drops this sharply.
double OverlapWithBody(const std::string& _atlasPrefix, const std::string& _sprite, const std::string& _body) {
  auto& bake = Baked();
  std::string sheetName;
  std::vector<std::string> atlas;
  // The sheet a sprite was packed on is not fixed, so the first four sheet numbers are offered.
  for (int s = 0; s < 4; ++s) atlas.push_back(_atlasPrefix + std::to_string(s));
  const SheetInfo* sheet = bake.Find(atlas, _sprite, &sheetName);
  const SheetInfo* bodySheet = bake.Find({"Defaults0"}, _body);
  // -1 is below every minimum a caller asks for, so a missing sprite fails the comparison.
  if (!sheet || !bodySheet) return -1;
  auto item = ReadGrayPng(ContentBuildDir() / sheet->Alpha);
  auto body = ReadGrayPng(ContentBuildDir() / bodySheet->Alpha);
  const SpriteRect& r = sheet->Sprites.at(_sprite);
  const SpriteRect& b = bodySheet->Sprites.at(_body);
  int solid = 0, onBody = 0;
  for (int y = 0; y < r.H; ++y)
    for (int x = 0; x < r.W; ++x) {
      // Soft edges and translucent pixels are left out of the measure.
      if (item.At(r.X + x, r.Y + y) < 200) continue;
      ++solid;
      // Both sprites hang from the same anchor: item pixel -> anchor space -> body sprite pixel.
      int ax = x - r.PivotX, ay = y - (r.H - r.PivotY);
      // Pivots count up from the sprite's bottom while rows run down from its top, hence H -
      // PivotY. With an item of H 100 and pivot (20, 30), pixel (25, 80) is (5, 10) from the
      // anchor; on a body of H 1000 and pivot (200, 400) that is (205, 610).
      int bx = ax + b.PivotX, by = ay + (b.H - b.PivotY);
      // The bounds come first: outside the body's rectangle the alpha texture may hold a
      // neighbouring sprite. Such pixels stay in solid and lower the share.
      if (bx >= 0 && by >= 0 && bx < b.W && by < b.H && body.At(b.X + bx, b.Y + by) >= 200) ++onBody;
    }
  return solid ? double(onBody) / solid : -1;
}

TEST(BakedContent, ItemsLineUpWithEveryModelThroughTheirPivots) {
  // Atlas ends in a space because the sheet number is appended to it: "Ruj L0 " becomes "Ruj L0
  // 0". MinOverlap is the share of the item's own solid pixels, so it is lower for pieces that
  // reach past the body's outline.
  struct Case {
    const char* Atlas;
    const char* Sprite;
    double MinOverlap;
  } cases[] = {
      {"Ruj L0 ", "Ruj 0 4", 0.95},          {"Ochi L0 ", "Ochi 0 1", 0.95},     {"Sprancene L3 ", "Sprancene 3 2", 0.9},
      {"Pantaloni L0 ", "Pantaloni 0 16", 0.8}, {"Bluza L2 ", "Bluza 2 1", 0.8}, {"Pantofi L0 ", "Pantofi 0 1", 0.5},
      {"Rochie L0 ", "Rochie 0 1", 0.65},    {"Jacheta L0 ", "Jacheta 0 10", 0.65},
  };
  for (auto& c : cases)
    for (const char* body : {"Body 1", "Body 2", "Body 3", "Body 4", "Body 5", "Body 6"}) {
      double overlap = OverlapWithBody(c.Atlas, c.Sprite, body);
      EXPECT_GE(overlap, c.MinOverlap) << c.Sprite << " on " << body;
    }
}

struct Wav {
  int Channels = 0, Rate = 0, Bits = 0;
  // Interleaved by channel: in stereo, left and right alternate.
  std::vector<int16_t> Samples;
};

// Expects the plain 44-byte header with the samples directly after it. A file that does not fit
// comes back with zero Channels and no Samples, which the callers' checks then reject.
Wav ReadWav(const fs::path& _p) {
  Wav w;
  auto b = ReadFile(_p);
  // Little-endian. The cast to uint8_t keeps bytes from 0x80 up from turning negative where char
  // is signed: 0x44, 0xAC gives 44100.
  auto u16 = [&](size_t o) { return int(uint8_t(b[o])) | int(uint8_t(b[o + 1])) << 8; };
  auto u32 = [&](size_t o) { return uint32_t(u16(o)) | uint32_t(u16(o + 2)) << 16; };
  // The size test must come first, as the others read inside the header. compare returns 0 on a
  // match, and format 1 is PCM.
  if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 4, "WAVE") || u16(20) != 1) return w;
  w.Channels = u16(22);
  w.Rate = int(u32(24));
  w.Bits = u16(34);
  uint32_t bytes = u32(40);
  // Stops at the declared length or the file's end, whichever comes first, and drops an odd last
  // byte.
  for (size_t i = 44; i + 1 < 44 + bytes && i + 1 < b.size(); i += 2) w.Samples.push_back(int16_t(u16(i)));
  return w;
}

TEST(BakedContent, SoundsArePcmAndTheMusicLoopsWithoutAJump) {
  auto& bake = Baked();
  for (const char* effect : {"Click UI", "Click Panels", "Particles", "Snapshot", "Wheel SFX"}) {
    ASSERT_TRUE(bake.Assets.count(effect)) << effect;
    auto a = bake.Assets.at(effect);
    EXPECT_STREQ(a.attribute("type").value(), "AudioClip");
    EXPECT_STREQ(a.attribute("labels").value(), "Audio") << effect;
    auto w = ReadWav(ContentBuildDir() / a.attribute("file").value());
    EXPECT_EQ(w.Rate, engine::AudioFormat::FREQUENCY) << effect << ": baked at the mixer's rate";
    EXPECT_EQ(w.Bits, 16) << effect;
    EXPECT_FALSE(w.Samples.empty()) << effect;
  }
  ASSERT_TRUE(bake.Assets.count("Music"));
  auto music = ReadWav(ContentBuildDir() / bake.Assets.at("Music").attribute("file").value());
  // The frame count and the seam check below rely on two interleaved channels.
  ASSERT_EQ(music.Channels, 2);
  ASSERT_EQ(music.Rate, engine::AudioFormat::FREQUENCY) << "baked at the mixer's rate, so it streams unconverted";
  size_t frames = music.Samples.size() / 2;
  // At least 30 seconds of music.
  EXPECT_GE(frames, size_t(30 * music.Rate));
  // From the last frame back to the first, the step must be no larger than steps within the music.
  int largestStep = 0;
  // A stride of two compares a channel with itself one frame earlier, not left with right.
  for (size_t i = 2; i < music.Samples.size(); ++i) largestStep = std::max(largestStep, std::abs(music.Samples[i] - music.Samples[i - 2]));
  for (int c = 0; c < 2; ++c) {
    // With 10 samples, channel 0 compares samples 0 and 8, channel 1 samples 1 and 9.
    int seam = std::abs(music.Samples[size_t(c)] - music.Samples[music.Samples.size() - 2 + size_t(c)]);
    // The limit is half the largest step: if that is 3000, the seam may be at most 1500.
    EXPECT_LE(seam, largestStep / 2) << "channel " << c;
  }
}

}  // namespace
}  // namespace tools::testing
