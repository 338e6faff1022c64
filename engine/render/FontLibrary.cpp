/*
 * Turns a font name with bold and italic wishes into a file plus style flags, and keeps the opened
 * fonts for reuse. Resolve picks the face and Get opens it at a size; each answers from its own
 * cache in one shared State. Adding a folder empties the face cache but leaves opened fonts alone,
 * while Clear closes the fonts and keeps the faces.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"

namespace engine {
namespace {

// Fonts are keyed by style as well as file and size, because the style is set on the TTF_Font
// itself and two styles cannot share one.
struct State {
  std::vector<std::string> Folders;
  std::map<std::tuple<std::string, bool, bool>, FontLibrary::Face> Faces;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> Fonts;
  std::set<std::string> Reported;
  bool TtfStarted = false;
};

State& S() {
  static State s;
  return s;
}

bool IsFile(const std::string& _path) {
  std::error_code ec;
  return !_path.empty() && std::filesystem::is_regular_file(_path, ec);
}

// Walks the folders backwards so the latest added wins: after adding A then B, B is tried, then A,
// then the system folder.
std::string FindFamilyFile(const std::string& _family, const char* _suffix) {
  std::vector<std::string> folders(S().Folders.rbegin(), S().Folders.rend());
  folders.push_back(FontLibrary::SYSTEM_FOLDER);
  for (const std::string& dir : folders) {
    std::string p = dir + "/" + _family + "-" + _suffix + ".ttf";
    if (IsFile(p)) return p;
  }
  return "";
}

// Tries the name as an asset address, then as a path, then as a family. A matching bold or italic
// file returns style 0, since synthetic styling on top would apply the effect twice.
FontLibrary::Face ResolveUncached(const std::string& _font, bool _bold, bool _italic) {
  std::string addressed = _font.empty() ? "" : RenderAssets::ResolveFont(_font);
  if (IsFile(addressed)) return {addressed, (_bold ? TTF_STYLE_BOLD : 0) | (_italic ? TTF_STYLE_ITALIC : 0)};
  if (IsFile(_font)) return {_font, (_bold ? TTF_STYLE_BOLD : 0) | (_italic ? TTF_STYLE_ITALIC : 0)};
  std::string family = _font.empty() ? FontLibrary::DEFAULT_FAMILY : _font;
  const char* suffix = _bold && _italic ? "BoldItalic" : _bold ? "Bold" : _italic ? "Italic" : "Regular";
  if (std::string f = FindFamilyFile(family, suffix); !f.empty()) return {f, 0};
  std::string regular = FindFamilyFile(family, "Regular");
  if (regular.empty() && family != FontLibrary::DEFAULT_FAMILY) {
    Log::Error("Font <color=\"cyan\">" + family + "</color> not found, using " + FontLibrary::DEFAULT_FAMILY);
    regular = FindFamilyFile(FontLibrary::DEFAULT_FAMILY, "Regular");
  }
  return {regular, (_bold ? TTF_STYLE_BOLD : 0) | (_italic ? TTF_STYLE_ITALIC : 0)};
}

}  // namespace

void FontLibrary::AddSearchFolder(const std::string& _dir) {
  S().Folders.push_back(_dir);
  S().Faces.clear();  // an earlier miss may now resolve
}

FontLibrary::Face FontLibrary::Resolve(const std::string& _font, bool _bold, bool _italic) {
  auto key = std::make_tuple(_font, _bold, _italic);
  auto it = S().Faces.find(key);
  if (it != S().Faces.end()) return it->second;
  Face f = ResolveUncached(_font, _bold, _italic);
  S().Faces[key] = f;
  return f;
}

TTF_Font* FontLibrary::Get(const Face& _face, int _pixelSize) {
  State& s = S();
  if (_face.File.empty()) return nullptr;
  if (_pixelSize < 1) _pixelSize = 1;
  auto key = std::make_tuple(_face.File, _pixelSize, _face.SyntheticStyle);
  if (auto it = s.Fonts.find(key); it != s.Fonts.end()) return it->second;
  if (!s.TtfStarted) {
    if (TTF_Init() != 0) {
      Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
      return nullptr;
    }
    s.TtfStarted = true;
  }
  TTF_Font* font = TTF_OpenFont(_face.File.c_str(), _pixelSize);
  if (!font) {
    // The insert succeeds once per file, so other sizes of the same broken file stay quiet, though
    // each call still tries to open it.
    if (s.Reported.insert(_face.File).second)
      Log::Error("Cannot open font <color=\"cyan\">" + _face.File + "</color>: " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontStyle(font, _face.SyntheticStyle);
  s.Fonts[key] = font;
  return font;
}

// Pointers handed out by Get are dead after this. SDL_ttf stays started, so a later Get simply
// reopens the file.
void FontLibrary::Clear() {
  for (auto& [k, f] : S().Fonts) TTF_CloseFont(f);
  S().Fonts.clear();
}

}  // namespace engine
