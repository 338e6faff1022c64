#pragma once
// PickerTemplate: one of the templates a picker makes its pages, buttons and thumbnails from, read once
// when the picker is created and instantiated as often as the picker needs.
#include <memory>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"

namespace game {

class PickerTemplate {
 public:
  // Reads the template at _ref at once. An unset field, or an address that is not a readable template, is
  // logged as an error naming _where and _field; the template is then empty and makes nothing.
  void Load(const engine::AssetRef& _ref, const char* _field, const std::string& _where);

  explicit operator bool() const { return doc != nullptr; }
  // The template's file, for error messages ("" when empty).
  const std::string& FileName() const;
  // A new instance under _parent, named _name. nullptr when the template is empty or building it fails
  // (logged, naming the file; nothing of the instance is left).
  engine::GameObject* Make(engine::GameObject* _parent, std::string _name, const std::string& _where) const;

 private:
  std::shared_ptr<engine::SceneDocument> doc;
};

}  // namespace game
