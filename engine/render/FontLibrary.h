#pragma once
// FontLibrary: finds TTF files for labels and keeps them open per pixel size.
//
// A label's font is an asset address (resolved through RenderAssets), a path to a .ttf file, or a family
// name looked up as <folder>/<Family>-Regular.ttf (and -Bold, -Italic, -BoldItalic) in the search folders:
// those added with AddSearchFolder (the content build's fonts/ first), then Debian's Andika folder. An
// empty name means Andika. A missing bold or italic file is made up with SDL_ttf's synthetic styles.
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  static constexpr const char* DEFAULT_FAMILY = "Andika";
  static constexpr const char* SYSTEM_FOLDER = "/usr/share/fonts/truetype/andika";

  struct Face {
    std::string File;       // empty when nothing was found
    int SyntheticStyle = 0; // TTF_STYLE_* flags SDL_ttf has to fake
  };

  // Folders searched before the system folder; the latest added is searched first.
  static void AddSearchFolder(const std::string& _dir);
  static Face Resolve(const std::string& _font, bool _bold, bool _italic);
  // The font at a pixel size (cached); nullptr when the file cannot be opened (logged once).
  static TTF_Font* Get(const Face& _face, int _pixelSize);
  // Closes every cached font.
  static void Clear();
};

}  // namespace engine
