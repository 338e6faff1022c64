#pragma once
// A drop-down: a list of text options, the chosen one shown in a caption label. A tap opens the list
// over everything else; tapping an item chooses it and closes the list, tapping anywhere outside closes
// it without a choice. A long list scrolls (and opens scrolled to the chosen item).
//
// The opened list is built when it opens, as two root objects of the drop-down's scene: "Dropdown List"
// (a canvas above the game's, with a scroll view whose items are named after their texts, so a script
// can tap "Dropdown List/March") and behind it "Dropdown Blocker", a clear full-screen button that closes
// the list. Items copy the caption's font, size and colour. Both go when the list closes or the drop-down
// is disabled or destroyed.
//
// Value is the chosen index, kept within the options (0 when there are none). Changes notify
// OnValueChanged, except through SetValueWithoutNotify; clearing the options resets the value to 0
// silently.
#include <string>
#include <vector>

#include "engine/input/IPointerClickHandler.h"
#include "engine/render/Text.h"
#include "engine/ui/DropdownOption.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollView;

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  static constexpr int LIST_SORTING_ORDER = 30000;  // under InputBlocker, over the game and its panels

  UiEvent<int> OnValueChanged;

  int Value() const { return value; }
  void SetValue(int _index) { Set(_index, true); }
  void SetValueWithoutNotify(int _index) { Set(_index, false); }

  const std::vector<DropdownOption>& Options() const { return options; }
  // After changing the options this way, call RefreshShownValue.
  std::vector<DropdownOption>& MutableOptions() { return options; }
  void SetOptions(std::vector<DropdownOption> _options);
  void AddOptions(const std::vector<std::string>& _texts);
  void AddOption(const std::string& _text) { AddOptions({_text}); }
  void ClearOptions();
  // Brings the value back within the options and shows the chosen text in the caption.
  void RefreshShownValue();

  Text* CaptionText() const { return captionText.Get(); }
  void SetCaptionText(Text* _t);

  void Show();
  void Hide();
  bool IsExpanded() const { return expanded; }
  // The opened list's root object, or nullptr while closed.
  GameObject* ListObject() const { return list.Get(); }

  void OnPointerClick(PointerEventData& _e) override;
  void Visit(FieldVisitor& _v) override;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(int _index, bool _notify);
  int Clamped(int _index) const;
  void Choose(int _index);
  GameObject* BuildBlocker(Scene* _scene);
  GameObject* BuildList(Scene* _scene);
  void AddItem(GameObject* _content, int _index);
  void ScrollToChosen(ScrollView* _view, float _viewHeight);

  ObjectRef<Text> captionText;
  std::vector<DropdownOption> options;
  int value = 0;
  float itemHeight = 80;
  float maxListHeight = 600;
  Color listColor{1, 1, 1, 1};
  Color itemColor{1, 1, 1, 1};
  Color selectedColor{0.85f, 0.9f, 1, 1};

  bool expanded = false;
  Ref<GameObject> list;
  Ref<GameObject> blocker;
};

}  // namespace engine
