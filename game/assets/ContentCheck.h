#pragma once
// ContentCheck: proves at start-up that the scenes and templates the game opens later are whole, so that
// broken content stops the start-up naming file and line instead of leaving the game on a blank or locked
// screen the first time a file is needed (a panel that cannot be built, a scene that does not load).
//
// Every scene and template of the catalogue is read, built dormant and thrown away (no component runs,
// nothing joins a live scene), which checks components, fields, object paths and asset addresses. Then
// every sprite it names is looked up: a component's `sprite` attribute ("Sheet/Sprite name", or a name
// with a `sheet` attribute) and the entries of a `sprites` list. The sheet must be a catalogued sprite
// sheet whose image and descriptor are files and whose descriptor holds the name; a catalogued alpha
// texture ("Sheet" + "A") must be a file too. Pixels are not decoded: the bake checks those.
#include <string>
#include <vector>

namespace game {

class ContentCheck {
 public:
  struct Result {
    std::vector<std::string> Faults;  // "file:line: message", in catalogue order
    int Files = 0;                    // scenes and templates checked
    bool Ok() const { return Faults.empty(); }
  };

  // Checks the content of the asset system's catalogue. Needs Assets::Init (the catalogue and the address
  // check of scene files) and every component type registered.
  static Result Run();
};

}  // namespace game
