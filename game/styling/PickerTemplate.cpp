/*
 * Keeps one parsed document and builds every instance from it. Load comes first; after a failed
 * load the document stays null, and Make returns nullptr without logging again.
 */
#include "game/styling/PickerTemplate.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

namespace game {

void PickerTemplate::Load(const engine::AssetRef& _ref, const char* _field, const std::string& _where) {
  // Cleared first, so a failed second load leaves the template empty instead of still making
  // objects from the earlier document.
  doc.reset();
  if (!_ref.IsSet()) {
    engine::Log::Error(_where + " names no template in its field '" + _field + "': it makes nothing from it");
    return;
  }
  try {
    doc = std::static_pointer_cast<engine::SceneDocument>(engine::Assets::LoadNow(_ref.Address, engine::AssetType::Template));
  } catch (const std::exception& e) {
    engine::Log::Error(_where + ": the template '" + _ref.Address + "' of its field '" + _field +
                       "' cannot be read: " + e.what());
  }
}

const std::string& PickerTemplate::FileName() const {
  // Static because the function returns a reference, which must outlive the call when there is no
  // document.
  static const std::string NONE;
  return doc ? doc->FileName() : NONE;
}

engine::GameObject* PickerTemplate::Make(engine::GameObject* _parent, std::string _name, const std::string& _where) const {
  if (!doc) return nullptr;
  try {
    engine::GameObject* made = doc->Instantiate(_parent);
    made->SetName(std::move(_name));
    return made;
  } catch (const std::exception& e) {
    engine::Log::Error(_where + ": " + doc->FileName() + " cannot be built: " + e.what());
    return nullptr;
  }
}

}  // namespace game
