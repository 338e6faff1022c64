#include "engine/assets/AssetHold.h"

#include <algorithm>
#include <map>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/render/SpriteRef.h"

namespace engine {
namespace {

std::map<std::string, AssetHold::SceneScan>& Scenes() {
  static std::map<std::string, AssetHold::SceneScan> scenes;
  return scenes;
}

// Waits for every load; the loads never fail (HoldOne logs instead), so neither does this. A plain
// coroutine owning the tasks, so the wait does not depend on the hold staying where it is.
Task<> AwaitAll(std::vector<Task<>> _loads) {
  for (Task<>& load : _loads) co_await load;
}

}  // namespace

AssetHold::AssetHold(const std::vector<Request>& _requests) {
  loads.reserve(_requests.size());
  for (const Request& r : _requests) loads.push_back(HoldOne(state, r));
}

AssetHold::~AssetHold() { LetGo(); }

Task<> AssetHold::HoldOne(std::shared_ptr<State> _state, Request _request) {
  try {
    co_await Assets::Load(_request.Address, _request.Type);
  } catch (const std::exception& e) {
    Log::Error("Loading " + _request.Address + " ahead of its scene failed: " + e.what());
    co_return;
  } catch (...) {
    Log::Error("Loading " + _request.Address + " ahead of its scene failed");
    co_return;
  }
  if (_state->LetGo) Assets::ReleaseToUnused(_request.Address);
  else _state->Held.push_back(_request.Address);
}

Task<> AssetHold::Ready() { return AwaitAll(std::move(loads)); }

void AssetHold::LetGo() {
  if (!state) return;  // moved from
  state->LetGo = true;
  for (const std::string& address : state->Held) Assets::ReleaseToUnused(address);
  state->Held.clear();
}

const std::vector<std::string>& AssetHold::Held() const {
  static const std::vector<std::string> none;
  return state ? state->Held : none;
}

const AssetHold::SceneScan& AssetHold::Scan(const std::string& _scene) {
  auto known = Scenes().find(_scene);
  if (known != Scenes().end()) return known->second;
  SceneScan& scan = Scenes()[_scene];
  std::vector<Request>& out = scan.Named;
  const Catalogue& cat = Assets::GetCatalogue();
  const AssetEntry* entry = cat.Find(_scene);
  if (!entry || entry->Type != AssetType::Scene) return scan;
  IoResult<std::vector<uint8_t>> bytes = File::ReadAll(entry->File);
  pugi::xml_document doc;
  if (!bytes || !doc.load_buffer(bytes.Value().data(), bytes.Value().size())) return scan;  // the build reports it
  auto add = [&](const std::string& _address, AssetType _type) {
    Request r{_address, _type};
    if (std::find(out.begin(), out.end(), r) == out.end()) out.push_back(std::move(r));
  };
  // Every attribute of every element, in document order: fields name sprites and textures in many ways
  // (an image's sprite, a sheet and a name apart, a raw image's texture, lists of references).
  std::vector<pugi::xml_node> stack{doc.document_element()};
  while (!stack.empty()) {
    pugi::xml_node node = stack.back();
    stack.pop_back();
    scan.Elements.insert(node.name());
    for (pugi::xml_attribute a : node.attributes()) {
      std::string value = a.value();
      if (const AssetEntry* e = cat.Find(value); e && (e->Type == AssetType::Sprites || e->Type == AssetType::Texture)) {
        add(value, e->Type);
        continue;
      }
      SpriteRef ref = SpriteRef::Parse(value);
      if (const AssetEntry* e = ref.Sheet.empty() ? nullptr : cat.Find(ref.Sheet); e && e->Type == AssetType::Sprites)
        add(ref.Sheet, AssetType::Sprites);
    }
    // Children pushed last first, so they come off in document order.
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node c : node.children())
      if (c.type() == pugi::node_element) children.push_back(c);
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
  return scan;
}

void AssetHold::ForgetScenes() { Scenes().clear(); }

}  // namespace engine
