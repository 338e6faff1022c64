#pragma once
// What the pickers ask of the album's photo editor, so that the pickers can be built and tested before
// (and without) the editor that answers them.
//
//   EditCanvas  : Singleton, IPhotoEditor    (the photo being edited, its stamp editor)
//   StampEditor : IStampEditor               (restoring the saved stamps, adding one)
//
// The editor registers itself on creation (IPhotoEditor::Register(this) in its Awake); the pickers find it
// through IPhotoEditor::Instance(), which reads none once the editor's object is gone.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Item;
struct Category;

class IStampEditor {
 public:
  virtual ~IStampEditor() = default;
  // Restores the saved stamps of photo _photoName that belong to _categories (the stamp categories of the
  // editor's category picker).
  virtual void Build(const std::string& _photoName, const std::vector<Category>& _categories) = 0;
  // Adds one stamp of item _index of _item at an anchored position (the usable screen's centre is the
  // origin), with a rotation in degrees and a scale; selected when _select.
  virtual void CreateStamp(const Item& _item, int _index, float _xPosition, float _yPosition, float _rotation,
                           float _scale, bool _select) = 0;
};

class IPhotoEditor {
 public:
  virtual ~IPhotoEditor() = default;
  // The photo being edited; empty outside editing.
  virtual const std::string& PhotoName() const = 0;
  virtual IStampEditor* StampEditor() = 0;

  // The registered editor while its object lives, else nullptr.
  static IPhotoEditor* Instance();
  // _editor is a component that implements IPhotoEditor; it replaces any editor registered before.
  template <class T>
  static void Register(T* _editor) {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPhotoEditor, T>,
                  "the photo editor is a component implementing IPhotoEditor");
    registered = engine::Ref<engine::Component>(_editor);
  }
  static void Unregister() { registered.Reset(); }

 private:
  static inline engine::Ref<engine::Component> registered;
};

}  // namespace game
