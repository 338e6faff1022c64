#pragma once
// AssetHold: assets held through a scene change.
//
//   AssetHold hold(AssetHold::NamedByScene("Mode Select"));   // loads start, side by side on the workers
//   ... unload the old scene; Assets::ReleaseUnused() keeps what the hold has ...
//   co_await hold.Ready();                                    // every load has ended
//   ... build the new scene: its images find their sheets in the cache ...
//   hold.LetGo();                                              // cached still, no longer counted
//
// Each address gets a counted load at once, so a release pass meanwhile keeps it (and the sheets that
// both scenes show are neither freed nor decoded again). Letting go takes the counts back without
// freeing anything: the assets stay cached, as a scene file's assets are, and the next release pass frees
// them once nothing uses them. A load that fails is logged and left out; it fails nothing else (whoever
// needs the asset meets the failure again). The destructor lets go of whatever is still held, and a load
// still in flight then gives its count back as soon as it arrives.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/async/Task.h"

namespace engine {

class AssetHold {
 public:
  struct Request {
    std::string Address;
    AssetType Type = AssetType::Sprites;
    bool operator==(const Request&) const = default;
  };

  AssetHold() = default;
  explicit AssetHold(const std::vector<Request>& _requests);
  ~AssetHold();
  AssetHold(AssetHold&&) noexcept = default;
  AssetHold& operator=(AssetHold&&) = delete;
  AssetHold(const AssetHold&) = delete;
  AssetHold& operator=(const AssetHold&) = delete;

  // Completes once every load has arrived or failed; never fails. Await it once.
  Task<> Ready();
  void LetGo();
  // The addresses that arrived and are held now.
  const std::vector<std::string>& Held() const;

  // What a scene's file says about the assets it needs: the sheets and textures it names (sprites as
  // "Sheet/Sprite", sheet and texture addresses), in the order the file names them, each once; and the
  // element names it uses (components among them), for the sheets their code loads. Read from the file
  // once per scene and kept; an address the catalogue lacks, or a file that cannot be read, names nothing.
  struct SceneScan {
    std::vector<Request> Named;
    std::set<std::string> Elements;
  };
  static const SceneScan& Scan(const std::string& _scene);
  static const std::vector<Request>& NamedByScene(const std::string& _scene) { return Scan(_scene).Named; }
  // Forgets what Scan has read (a new catalogue).
  static void ForgetScenes();

 private:
  struct State {
    bool LetGo = false;
    std::vector<std::string> Held;
  };
  static Task<> HoldOne(std::shared_ptr<State> _state, Request _request);

  std::shared_ptr<State> state = std::make_shared<State>();
  std::vector<Task<>> loads;
};

}  // namespace engine
