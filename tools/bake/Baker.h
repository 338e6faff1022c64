#pragma once
// The bake: reads the authored catalogue and its item entries, draws every sprite they name, packs the
// sheets, synthesises the sounds, copies the fonts and writes <out>/baked/catalogue.xml.
#include <filesystem>
#include <set>
#include <string>

namespace tools {

struct BakeOptions {
  std::filesystem::path Content;  // the authored content folder (content/)
  std::filesystem::path Out;      // the content folder of the build (<build>/content)
  std::filesystem::path Fonts;    // where Andika-Regular.ttf and Andika-Bold.ttf are
  int Threads = 0;                // 0: one per core
  // When not empty, only these parts are baked: category names, "Defaults", "Runtime", "UI",
  // "Backgrounds", "End Screen Backgrounds", "Fonts", and sound names. Stale files are then kept.
  std::set<std::string> Only;
};

struct BakeReport {
  int Sheets = 0;
  int Sprites = 0;
  int Sounds = 0;
  size_t Bytes = 0;
  double Seconds = 0;
};

// Throws ContentError (with file and line) or std::runtime_error on failure.
BakeReport Bake(const BakeOptions& _options);

}  // namespace tools
